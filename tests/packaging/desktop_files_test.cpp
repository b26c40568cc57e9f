// The files that tell a desktop about Albumry: its file types recognise what
// Albumry's own code writes, by name and by content, and nothing else; its
// icons are pictures of the record at the sizes their folders name.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QXmlStreamReader>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/transfer/archive_format.h"
#include "catalogue/schema_image.h"
#include "engine/format.h"

namespace {

// These are the two type names the tests expect Albumry's package to give. NEITHER covers every
// other answer, including the system's generic types.
constexpr const char* CATALOGUE = "application/x-albumry-catalogue";
constexpr const char* ARCHIVE = "application/x-albumry-archive";
constexpr const char* NEITHER = "";

class FileTypes : public ::testing::Test {
  protected:
    // Qt reads the packages of the mime folders of XDG_DATA_DIRS at its first
    // look-up: Albumry's package goes into a folder of its own, beside the
    // system's types.
    static void SetUpTestSuite() {
        // The folder name carries the process id, so separate runs neither share nor remove each
        // other's data.
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("albumry-mime-" + std::to_string(getpid()));
        std::filesystem::create_directories(data / "mime" / "packages");
        // The package is copied under mime/packages, the folder Qt reads packages from in each
        // data directory.
        std::filesystem::copy_file(ALBUMRY_SOURCE_DIR "/packaging/albumry.mime.xml",
                                   data / "mime" / "packages" / "albumry.xml",
                                   std::filesystem::copy_options::overwrite_existing);
        // The user data folder is pointed at the same place, so no packages from the real home
        // take part. Both variables are set in suite setup, before any QMimeDatabase look-up.
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        // The system folders follow Albumry's, so the system's own types are still known.
        setenv("XDG_DATA_DIRS", (data.string() + ":/usr/local/share:/usr/share").c_str(), 1);
        data_ = data;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(data_); }

    // Albumry's type of the content, or NEITHER.
    static std::string albumry_type_of(const QByteArray& bytes) {
        // Any type that is not Albumry's, such as a generic text or binary type, becomes NEITHER.
        // Each case therefore asks only whether Albumry claims the bytes.
        const std::string name = QMimeDatabase().mimeTypeForData(bytes).name().toStdString();
        return name == CATALOGUE || name == ARCHIVE ? name : NEITHER;
    }

    static inline std::filesystem::path data_;
};

// This copies any container that offers data() and size() into a QByteArray.
QByteArray bytes_of(const auto& container) {
    return QByteArray(reinterpret_cast<const char*>(container.data()),
                      static_cast<qsizetype>(container.size()));
}

// The schema image is kept as written, except for the lock byte and the record count, which
// callers choose.
QByteArray catalogue(std::uint8_t lock_byte, std::uint32_t records) {
    QByteArray image = bytes_of(SCHEMA_IMAGE);
    image[HDR_LOCK_BYTE] = static_cast<char>(lock_byte);
    // put_u32 writes the count at HDR_NUM_RECORDS in its own byte order.
    put_u32(reinterpret_cast<unsigned char*>(image.data()) + HDR_NUM_RECORDS, records);
    return image;
}

QByteArray archive(std::int32_t count) {
    QByteArray bytes = bytes_of(format_archive_header(count));
    // One record of 'x' filler follows the header, so the bytes carry content after it.
    bytes.append(QByteArray(static_cast<qsizetype>(ARCHIVE_RECORD_SIZE), 'x'));
    return bytes;
}

TEST_F(FileTypes, ContentIsRecognisedByItsHeader) {
    QByteArray other_relation = catalogue(0x04, 0);
    // This header differs from a catalogue's only in its field count, and it must not be
    // recognised.
    other_relation[HDR_FIELD_COUNT] = 3;
    QByteArray other_magic = archive(2);
    // One character of the header is replaced so that it no longer carries the archive's magic.
    other_magic[15] = '7';  // "    3297"
    QByteArray unended = archive(2);
    // Blanking this offset removes the header's ending, as the case's name says.
    unended[24] = ' ';
    const struct {
        const char* what;
        QByteArray bytes;
        const char* type;
    } cases[] = {
        {"the empty catalogue Create writes", catalogue(0x04, 0), CATALOGUE},
        {"a catalogue in use, with albums", catalogue(0x45, 30000), CATALOGUE},
        {"an archive of no albums", archive(0), ARCHIVE},
        {"an archive of the most albums", archive(ARCHIVE_MAX_ALBUMS), ARCHIVE},
        {"text in brackets", QByteArray(200, ' ').prepend("(a note, not a catalogue)"), NEITHER},
        {"a relation with other fields", other_relation, NEITHER},
        {"an archive header with another magic", other_magic, NEITHER},
        {"an archive header without its end", unended, NEITHER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(albumry_type_of(c.bytes), c.type) << c.what;
    }
}

// MatchExtension looks only at the name, so the files need not exist. "OLD.REL" shows the case of
// the extension is ignored, and "albums.rel.txt" shows only the last extension counts.
TEST_F(FileTypes, NamesAreRecognisedByTheirExtension) {
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"albums.rel", CATALOGUE},
        {"/home/me/Music/OLD.REL", CATALOGUE},
        {"backup.rla", ARCHIVE},
        {"albums.rel.txt", NEITHER},
    };
    for (const auto& c : cases) {
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(c.name, QMimeDatabase::MatchExtension);
        const std::string name = type.name().toStdString();
        EXPECT_EQ(name == CATALOGUE || name == ARCHIVE ? name : NEITHER, c.type) << c.name;
    }
}

// Each channel must be within 39 of the target and the pixel fully opaque; a difference of 40 or
// more fails.
bool near(QColor colour, int red, int green, int blue) {
    return std::abs(colour.red() - red) < 40 && std::abs(colour.green() - green) < 40 &&
           std::abs(colour.blue() - blue) < 40 && colour.alpha() == 255;
}

// Every size folder of the built hicolor theme is checked, except "scalable", which is read as XML
// afterwards.
TEST(Icons, EachSizeIsTheRecordAtThatSize) {
    const std::filesystem::path theme = ALBUMRY_BINARY_DIR "/packaging/icons/hicolor";
    int sizes = 0;
    for (const auto& folder : std::filesystem::directory_iterator(theme)) {
        const std::string name = folder.path().filename().string();
        if (name == "scalable") continue;
        SCOPED_TRACE(name);
        // stoi reads the leading number of a name like "48x48". The next check rebuilds "48x48"
        // from it, which rejects any name whose two halves differ or that carries extra text.
        const int size = std::stoi(name);
        ASSERT_EQ(name, std::to_string(size) + "x" + std::to_string(size));
        // Exactly one file must be in apps, and that file is taken as the icon whatever its name.
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "apps"),
                                std::filesystem::directory_iterator()),
                  1);
        const auto png = *std::filesystem::directory_iterator(folder.path() / "apps");
        QImage image(QString::fromStdString(png.path().string()));
        ASSERT_FALSE(image.isNull()) << "not a picture Qt can read";
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corners are transparent";
        EXPECT_EQ(image.pixelColor(size - 1, size - 1).alpha(), 0);
        // The sample points are measured from the centre with integer division. For size 64:
        // middle is 32, the label is sampled at x 40, and the grooves at y 32 + 22 = 54.
        const int middle = size / 2, label = middle + size / 8, grooves = middle + size * 7 / 20;
        EXPECT_TRUE(near(image.pixelColor(label, middle), 255, 0, 0)) << "the red label";
        EXPECT_LT(image.pixelColor(middle, grooves).lightness(), 80) << "the dark grooves";
        EXPECT_EQ(image.pixelColor(middle, grooves).alpha(), 255);
        // The white hole is checked only at sizes of 32 and above.
        if (size >= 32) {
            EXPECT_TRUE(near(image.pixelColor(middle, middle), 255, 255, 255)) << "the hole";
        }
        ++sizes;
    }
    // At least one size folder must have been found, or the loop above would pass without checking
    // anything.
    EXPECT_GT(sizes, 0);

    const auto file = *std::filesystem::directory_iterator(theme / "scalable" / "apps");
    QFile scalable(QString::fromStdString(file.path().string()));
    ASSERT_TRUE(scalable.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&scalable);
    int shapes = 0;
    while (!xml.atEnd()) {
        // Only start elements matter: the svg root's viewBox, and each circle or path counted as a
        // shape.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"svg") {
            EXPECT_EQ(xml.attributes().value("viewBox"), u"0 0 256 256");
        }
        if (xml.name() == u"circle" || xml.name() == u"path") ++shapes;
    }
    // A parse error also ends the loop, and hasError tells a broken file apart from one that
    // simply ended.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(shapes, 0);
}

}  // namespace
