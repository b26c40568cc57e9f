#include "platform/qt/application.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/qt/albumry_style.h"
#include "platform/templates.h"

namespace {

// QApplication keeps references to argc and argv for its whole life. The
// layer's callers do not pass the command line, so it is read back from the
// kernel: Qt's own options (-platform, -display ...) still work.
struct CommandLine {
    std::vector<std::string> words;
    std::vector<char*> argv;
    int argc = 0;

    CommandLine() {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\0', start);
            if (end == std::string::npos) end = all.size();
            words.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        if (words.empty()) words.push_back("albumry");
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        argc = static_cast<int>(words.size());
    }
};

// A bare device-independent bitmap (information header, colour table, bits)
// becomes a BMP file once the 14-byte file header is put in front of it.
QImage image_from_bare_bitmap(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 40) return {};
    auto word32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
               std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    };
    std::uint32_t header_size = word32(0);
    if (header_size != 40) return {};
    unsigned bit_count = bytes[14] | bytes[15] << 8;
    std::uint32_t colours = word32(32);
    if (colours == 0 && bit_count <= 8) colours = 1u << bit_count;
    std::uint32_t bits_offset = 14 + header_size + 4 * colours;
    std::uint32_t file_size = static_cast<std::uint32_t>(14 + bytes.size());
    QByteArray file("BM");  // then file size, two reserved words, offset of the bits
    for (std::uint32_t value : {file_size, 0u, bits_offset})
        for (int shift = 0; shift < 32; shift += 8) file.append(char((value >> shift) & 0xFF));
    file.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QImage image;
    image.loadFromData(file, "BMP");
    return image;
}

}  // namespace

QApplication& qt_application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static CommandLine command_line;
    // Work done inside one message (an export, a listing) shows its progress
    // with processEvents(ExcludeUserInputEvents), which sets the mouse and
    // key events waiting on an X display aside. The GLib event loop looks
    // only at the display's queue, so those events would stay aside until
    // some other event came, and a Cancel clicked meanwhile would never
    // arrive; Qt's own loop hands them on at the next processEvents.
    qputenv("QT_NO_GLIB", "1");
    // Kept for the life of the process: windows may outlive any scope that
    // could own it, and the operating system reclaims it at exit.
    auto* application = new QApplication(command_line.argc, command_line.argv.data());
    application->setQuitOnLastWindowClosed(false);  // the layer decides when the program ends
    application->setStyle(new AlbumryStyle);        // owned by the application
    QIcon icon = application_icon();
    if (!icon.isNull()) application->setWindowIcon(icon);
    return *application;
}

QIcon application_icon() {
    return icon_resource("AYIcon");
}

QIcon icon_resource(std::string_view name) {
    std::span<const std::uint8_t> bytes = find_resource(RT_ICON, name);
    if (bytes.empty()) return {};
    QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (image.isNull()) image = image_from_bare_bitmap(bytes);
    if (image.isNull()) return {};
    return QIcon(QPixmap::fromImage(image));
}
