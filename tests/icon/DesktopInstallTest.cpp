// Installing the build puts the desktop entry and the icon where a Linux desktop looks for them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "IconFiles.h"

namespace pivra::testing {
namespace {

class DesktopInstall : public ::testing::Test {
  protected:
    // Runs cmake --install once for the whole suite, into a temporary prefix and for the desktop
    // component only; each test then reads the installed files under that prefix.
    static void SetUpTestSuite() {
        prefix = new QTemporaryDir;
        ASSERT_TRUE(prefix->isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(PIVRA_CMAKE_COMMAND, {"--install", PIVRA_BUILD_DIR, "--prefix",
                                            prefix->path(), "--component", "desktop"});
        // If the wait fails, exitCode keeps its -1, and SetUp then fails every test.
        ASSERT_TRUE(install.waitForFinished(60000)) << "cmake --install did not finish";
        output = install.readAll().toStdString();
        // A crash counts as -1 whatever exitCode() reports, so only a normal exit with status 0
        // passes SetUp.
        exitCode = install.exitStatus() == QProcess::NormalExit ? install.exitCode() : -1;
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir removes the installed tree with it.
        delete prefix;
        prefix = nullptr;
    }

    QString Installed(const QString& path) const { return QDir(prefix->path()).filePath(path); }

    // The installer's merged output becomes the failure message.
    void SetUp() override { ASSERT_EQ(exitCode, 0) << output; }

    static inline QTemporaryDir* prefix = nullptr;
    static inline std::string output;
    static inline int exitCode = -1;
};

TEST_F(DesktopInstall, EntryLaunchesPivraWithItsIcon) {
    QFile entry(Installed("share/applications/pivra.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << output;
    QTextStream text(&entry);
    // The group header must be the entry's first line, with no comment or blank line before it.
    ASSERT_EQ(text.readLine(), "[Desktop Entry]");
    QMap<QString, QString> keys;
    while (!text.atEnd()) {
        const QString line = text.readLine();
        // Blank lines and comments are skipped; a second group, a line without a key or a repeated
        // key fails the test, so every key checked below comes from the one group.
        if (line.isEmpty() || line.startsWith('#')) continue;
        ASSERT_FALSE(line.startsWith('[')) << "only one group: " << line.toStdString();
        const qsizetype eq = line.indexOf('=');
        ASSERT_GT(eq, 0) << line.toStdString();
        ASSERT_FALSE(keys.contains(line.left(eq))) << "repeated key: " << line.toStdString();
        keys.insert(line.left(eq), line.mid(eq + 1));
    }
    EXPECT_EQ(keys.value("Type"), "Application");
    EXPECT_EQ(keys.value("Name"), "Pivra");
    EXPECT_EQ(keys.value("Exec"), "pivra");
    EXPECT_EQ(keys.value("Icon"), "pivra");
    // Categories must end with a semicolon and list Education as one of its items;
    // "Education;Math;" passes.
    EXPECT_TRUE(keys.value("Categories").endsWith(';'));
    EXPECT_TRUE(keys.value("Categories").split(';').contains("Education"));
}

// The theme's fixed-size folders must hold the picture at exactly their size.
TEST_F(DesktopInstall, IconSitsInTheThemeAtBothSizes) {
    // Index 2 is the 16x16 image and index 1 the 32x32 4-bit one; the 1-bit image is not checked
    // here.
    for (const ExpectedImage& image : {ExpectedImages[2], ExpectedImages[1]}) {
        const QString path =
            Installed(QString("share/icons/hicolor/%1x%1/apps/pivra.png").arg(image.size));
        SCOPED_TRACE(path.toStdString());
        QImage png;
        ASSERT_TRUE(png.load(path, "PNG")) << output;
        EXPECT_EQ(png.size(), QSize(image.size, image.size));
        // The installed PNG, taken to ARGB32, must equal pixel for pixel the image decoded from
        // the built icon file.
        EXPECT_TRUE(png.convertToFormat(QImage::Format_ARGB32) ==
                    ReadIconImage(ReadBuiltFile(image.file)).ToQImage());
    }
}

}  // namespace
}  // namespace pivra::testing
