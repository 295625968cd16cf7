// The icon group in the compiled Windows resources, the .ico file that carries the same images
// for Qt, and what Qt makes of it.

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "IconFiles.h"
#include "ProgramIcon.h"

namespace pivra::testing {
namespace {

// An .ico file opens with three 16-bit words (reserved, type, count) and gives each image a
// 16-byte entry ending in a 32-bit offset. A group resource's entries end in a 16-bit id instead,
// so only the .ico layout is sized here.
constexpr uint32_t IcoHeaderBytes = 6;
constexpr uint32_t IcoEntryBytes = 16;

// In a group, the last field of each entry is the icon resource's id, so the expected entries are
// built from each image's id. Reading in Group mode also rejects any bytes after the entries.
TEST(IconGroup, IsGroupOneListingTheThreeImagesInOrder) {
    const std::vector<Resource> groups = OfType(CompiledResources(), GroupIconType);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, ResourceId(uint16_t(1)));
    EXPECT_EQ(groups[0].language, 0) << "neutral language";

    std::vector<IconEntry> expected;
    for (const ExpectedImage& image : ExpectedImages)
        expected.push_back(ExpectedEntry(image, image.id));
    EXPECT_EQ(ReadIconDirectory(groups[0].data, Directory::Group), expected);
}

TEST(IconGroup, EachImageIsAnIconResourceHoldingTheDrawnImage) {
    const std::vector<Resource> icons = OfType(CompiledResources(), IconType);
    ASSERT_EQ(icons.size(), ExpectedImages.size());
    // Icons are matched to ExpectedImages by position, so the compiled icon resources must come in
    // the same order as the expected list.
    for (size_t i = 0; i < icons.size(); ++i) {
        const ExpectedImage& image = ExpectedImages[i];
        SCOPED_TRACE(image.file);
        EXPECT_EQ(icons[i].name, ResourceId(image.id));
        EXPECT_EQ(icons[i].language, 0);
        EXPECT_EQ(icons[i].data.size(), qsizetype(image.bytes));
        EXPECT_EQ(icons[i].data, ReadBuiltFile(image.file));
    }
}

TEST(IcoFile, HoldsTheThreeImagesInOrderAndNothingElse) {
    const QByteArray ico = ReadBuiltFile("pivra.ico");
    const std::vector<IconEntry> entries = ReadIconDirectory(ico, Directory::IcoFile);
    ASSERT_EQ(entries.size(), ExpectedImages.size());

    // Images follow the header and directory back to back in list order. With three entries the
    // first starts at 6 + 16 * 3 = 54, and each later one starts at the previous offset plus that
    // image's byte count.
    uint32_t offset = IcoHeaderBytes + IcoEntryBytes * uint32_t(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const ExpectedImage& image = ExpectedImages[i];
        SCOPED_TRACE(image.file);
        EXPECT_EQ(entries[i], ExpectedEntry(image, offset));
        EXPECT_EQ(ico.mid(entries[i].where, entries[i].bytes), ReadBuiltFile(image.file));
        offset += image.bytes;
    }
    // After the loop, offset is the end of the last image, so any trailing byte in the file fails
    // here.
    EXPECT_EQ(ico.size(), qsizetype(offset));
}

TEST(IcoFile, QtReadsEveryImageAsDrawn) {
    QImageReader reader(BuiltFile("pivra.ico"));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.format(), "ico");
    ASSERT_EQ(reader.imageCount(), int(ExpectedImages.size()));
    for (int i = 0; i < reader.imageCount(); ++i) {
        const ExpectedImage& image = ExpectedImages[i];
        SCOPED_TRACE(image.file);
        ASSERT_TRUE(reader.jumpToImage(i));
        // Converting to ARGB32 gives Qt's result the same format that ToQImage builds, so every
        // pixel must match exactly, including the transparent black under the mask.
        const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(read.size(), QSize(image.size, image.size));
        EXPECT_TRUE(read == ReadIconImage(ReadBuiltFile(image.file)).ToQImage());
    }
}

// The window's icon must offer both sizes, and at 32 pixels the colour image rather than the
// black-and-white one.
TEST(WindowIcon, OffersBothSizesInColour) {
    const QIcon icon = pivra::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));

    // Entries one and two are the colour images. Entry zero, the 1-bit image at the same 32
    // pixels, is left out, so the icon must hand back the colour picture at that size.
    for (const ExpectedImage& image : {ExpectedImages[1], ExpectedImages[2]}) {
        SCOPED_TRACE(image.file);
        const QImage shown =
            icon.pixmap(image.size).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(shown == ReadIconImage(ReadBuiltFile(image.file)).ToQImage());
    }
}

}  // namespace
}  // namespace pivra::testing
