/*
 * Builds each CSV message as a title line followed by the detail, with the file named in it.
 * Import failures end by saying nothing was added; write failures do not.
 */
#include "archive/csv/csv_messages.h"

#include "archive/transfer/format_text.h"

std::string csv_refused_text(const std::string& csv_name, std::int64_t line, const char* column,
                             const std::string& reason) {
    const std::string where =
        format_text("%s, line %lld", csv_name.c_str(), static_cast<long long>(line));
    return "Error - CSV File Refused\n" + where +
           (column != nullptr ? std::string(", ") + column : std::string()) + ": " + reason +
           ".\nNothing was added.";
}

std::string no_csv_albums_text(const std::string& csv_name) {
    return format_text("Error - No CSV Data\n%s holds no albums.", csv_name.c_str());
}

std::string csv_read_failed_text(const std::string& csv_name, const std::string& reason) {
    return format_text("Error - CSV File Not Read\n%s could not be read: %s.\nNothing was added.",
                       csv_name.c_str(), reason.c_str());
}

std::string csv_too_large_text(const std::string& csv_name) {
    return format_text(
        "Error - CSV File Too Large\nThe albums of %s do not fit in memory.\nNothing was added.",
        csv_name.c_str());
}

std::string csv_write_failed_text(const std::string& csv_name, const std::string& reason) {
    return format_text("Error - CSV File Not Written\nWriting %s failed: %s.", csv_name.c_str(),
                       reason.c_str());
}

std::string csv_album_not_read_text(std::int32_t number, const std::string& reason) {
    // The album number goes through %d, so it is cast to int.
    return format_text("Error - CSV File Not Written\nAlbum %d could not be read: %s.",
                       static_cast<int>(number), reason.c_str());
}
