#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/check.h"
#include "engine/relation.h"
#include "platform/text_encoding.h"
#include "tools/albumry_tool/commands.h"

namespace {

template <typename T>
T load(const unsigned char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Text up to its NUL or the field's end, printed in UTF-8 (stored text that
// is not UTF-8 is Latin-1). Tabs, line breaks and other control characters,
// C1 ones such as U+0085 (next line) too, are escaped so that one record
// stays one line and the terminal is never steered.
void print_text(const unsigned char* stored, std::size_t size) {
    const std::string_view field(reinterpret_cast<const char*>(stored), size);
    const std::string text = as_utf8(field.substr(0, field.find('\0')));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\t':
                std::fputs("\\t", stdout);
                break;
            case '\r':
                std::fputs("\\r", stdout);
                break;
            case '\n':
                std::fputs("\\n", stdout);
                break;
            case '\\':
                std::fputs("\\\\", stdout);
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    std::printf("\\x%02X", c);
                } else if (c == 0xC2 && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                    // U+0080 .. U+009F; the byte after 0xC2 is a continuation byte.
                    std::printf("\\x%02X", static_cast<unsigned char>(text[++i]));
                } else {
                    std::fputc(c, stdout);
                }
        }
    }
}

void print_field(const RelationLayout& relation, const unsigned char* record, int field) {
    const unsigned char* value = record + relation.field_offset[field];
    switch (relation.field_type[field]) {
        case FT_SHORT:
            std::printf("%d", load<std::int16_t>(value));
            break;
        case FT_USHORT:
            std::printf("%u", load<std::uint16_t>(value));
            break;
        case FT_LONG:
        case FT_TIME:
        case FT_DATE:
        case FT_SERIAL:
            std::printf("%d", load<std::int32_t>(value));
            break;
        case FT_ULONG:
            std::printf("%u", load<std::uint32_t>(value));
            break;
        case FT_FLOAT:
            std::printf("%g", static_cast<double>(load<float>(value)));
            break;
        case FT_DOUBLE:
            std::printf("%.17g", load<double>(value));
            break;
        case FT_MONEY:
            std::printf("%.2f", load<double>(value));
            break;
        default:
            print_text(value, relation.field_size[field]);
    }
}

void print_record(const RelationLayout& relation, const unsigned char* record) {
    for (int field = 0; field < relation.field_count; ++field) {
        if (field > 0) std::fputc('\t', stdout);
        print_field(relation, record, field);
    }
    std::fputc('\n', stdout);
}

// What a walk of one index gave.
struct Listing {
    int status = 0;             // the status that stopped the walk, 0 when it ended
    std::uint32_t listed = 0;   // records printed
    std::uint32_t counted = 0;  // num_records when the walk began
};

// Prints the records of `index` in order, under the caller's reader's hold.
Listing list_index(Relation* relation, const RelationLayout& layout, int index) {
    Listing listing;
    const std::int32_t count = rel_count(relation);
    if (count < 0) return {rel_status};
    listing.counted = static_cast<std::uint32_t>(count);
    std::unique_ptr<unsigned char[]> record(new unsigned char[layout.record_length + 1u]);
    for (int command = SEL_FIRST;; command = SEL_NEXT) {
        const int status = rel_select(relation, index, record.get(), command, nullptr);
        if (status == RS_NOT_FOUND) break;
        if (status != RS_OK) return {status, listing.listed, listing.counted};
        // A sound index reaches each record once: more means the links go round.
        if (++listing.listed > listing.counted) return {RS_CORRUPT_INDEX};
        print_record(layout, record.get());
    }
    return listing;
}

// FILE [--index N], in either order. False when anything else is given.
bool parse_arguments(ToolArguments arguments, const char*& file_name, int& index) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (std::strcmp(arguments[i], "--index") == 0) {
            if (++i == arguments.size()) return false;
            char* end = nullptr;
            long value = std::strtol(arguments[i], &end, 10);
            if (end == arguments[i] || *end != '\0' || value < 0 || value > MAX_INDEXES) {
                return false;
            }
            index = static_cast<int>(value);
        } else if (file_name == nullptr && arguments[i][0] != '-') {
            file_name = arguments[i];
        } else {
            return false;
        }
    }
    return file_name != nullptr;
}

}  // namespace

int run_list(ToolArguments arguments) {
    const char* file_name = nullptr;
    int index = 0;
    if (!parse_arguments(arguments, file_name, index)) {
        std::fprintf(stderr, "usage: albumry-tool list FILE [--index N]\n");
        return EXIT_USAGE;
    }
    Relation* relation = rel_open_read_only(file_name);
    if (relation == nullptr) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", file_name, rel_message);
        return rel_status == RS_CANNOT_OPEN ? EXIT_USAGE : EXIT_UNSOUND;
    }
    const RelationLayout& layout = *rel_layout(relation);
    if (index < 0 || index >= layout.index_count) {
        std::fprintf(stderr, "albumry-tool: %s has no index %d\n", file_name, index);
        rel_close(relation);
        return EXIT_USAGE;
    }
    // Held still for the whole walk, so that the listing is one catalogue.
    // A dead writer's lock keeps every writer out: list all the same.
    if (rel_begin_read(relation) != 0) {
        std::fprintf(stderr, "albumry-tool: %s: %s; try again\n", file_name, rel_message);
        rel_close(relation);
        return EXIT_UNSOUND;
    }
    if (rel_status == RS_TEMP_ABANDONED) {
        std::fprintf(stderr, "albumry-tool: note: %s\n", rel_message);
    }
    Listing listing = list_index(relation, layout, index);
    // A walk that ends early passes for a whole list unless the count says
    // otherwise: a cut-off subtree leaves no broken link behind to stumble on.
    std::string damage;
    if (listing.status == 0 && listing.listed != listing.counted) {
        damage = check_relation(relation).violation;
        if (damage.empty()) damage = "the index or the count changed during the walk";
    }
    rel_end_read(relation);
    rel_close(relation);
    std::fflush(stdout);
    if (listing.status != 0) {
        std::fprintf(stderr, "albumry-tool: %s: %s\n", file_name, rel_status_text(listing.status));
        return EXIT_UNSOUND;
    }
    if (!damage.empty()) {
        std::fprintf(stderr, "albumry-tool: %s: the walk met %u of %u records; %s\n", file_name,
                     listing.listed, listing.counted, damage.c_str());
        return EXIT_UNSOUND;
    }
    return EXIT_DONE;
}
