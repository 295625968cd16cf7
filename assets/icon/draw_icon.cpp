// Draws Pivra's icon, a small white window at a slant, and writes it in each form the program
// travels in: the three images of the Windows icon group, the group's directory and the script
// lines that bind them, an .ico file for Qt, and PNGs for the Linux desktop.
//
// Usage: draw_icon <output directory>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Indexes into the standard 16-colour Windows palette; the picture uses only these five.
enum Colour : int { Black = 0, LightGrey = 7, MidGrey = 8, Cyan = 14, White = 15 };
constexpr int Transparent = -1;

constexpr std::array<QRgb, 16> StandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// The slanted window as it lies in one image size. Its top and bottom edges run parallel and
// drop one row after each step; the upright edges close it at both ends.
struct Figure {
    int size;                // the image is size by size pixels
    int left;                // column of the left edge
    int top;                 // row of the top edge at the left edge
    int height;              // rows from the top edge down to the bottom edge
    int stripeRows;          // rows of cyan in the title bar
    int shadowColumns;       // how far the shadow sticks out beyond the right edge
    std::vector<int> steps;  // widths of the edges' steps, left to right
};

const Figure Large{.size = 32,
                   .left = 5,
                   .top = 6,
                   .height = 15,
                   .stripeRows = 2,
                   .shadowColumns = 2,
                   .steps = {5, 4, 5, 4, 4}};

// The same window at about half the size.
const Figure Small{.size = 16,
                   .left = 2,
                   .top = 3,
                   .height = 7,
                   .stripeRows = 1,
                   .shadowColumns = 1,
                   .steps = {4, 4, 4}};

int rightEdge(const Figure& figure) {
    return figure.left + std::accumulate(figure.steps.begin(), figure.steps.end(), 0) - 1;
}

int topEdge(const Figure& figure, int x) {
    int row = figure.top;
    int stepEnd = figure.left;
    for (int width : figure.steps) {
        stepEnd += width;
        if (x < stepEnd) break;
        ++row;
    }
    return row;
}

bool startsStep(const Figure& figure, int x) {
    return x > figure.left && topEdge(figure, x) > topEdge(figure, x - 1);
}

// A square of palette indexes, Transparent where the figure is not.
class Picture {
  public:
    explicit Picture(int size) : size_(size), pixels_(size * size, Transparent) {}

    int size() const { return size_; }
    int at(int x, int y) const { return pixels_[y * size_ + x]; }
    void set(int x, int y, int colour) { pixels_[y * size_ + x] = colour; }
    void fillColumn(int x, int fromY, int toY, int colour) {
        for (int y = fromY; y <= toY; ++y) set(x, y, colour);
    }

  private:
    int size_;
    std::vector<int> pixels_;
};

Picture draw(const Figure& figure) {
    Picture picture(figure.size);
    const int right = rightEdge(figure);

    for (int x = figure.left; x <= right; ++x) {
        const int top = topEdge(figure, x);
        const int bottom = top + figure.height;
        const int stripeEnd = top + figure.stripeRows;
        // From the top edge down: the title bar, the white inside, the bottom edge.
        picture.fillColumn(x, top, bottom, White);
        picture.set(x, top, Black);
        picture.fillColumn(x, top + 1, stripeEnd, Cyan);
        picture.set(x, stripeEnd + 1, Black);
        picture.set(x, stripeEnd + 2, LightGrey);
        picture.set(x, bottom, Black);
        if (startsStep(figure, x)) picture.set(x, bottom - 1, LightGrey);  // softens the step
    }

    for (int x : {figure.left, right}) {
        const int top = topEdge(figure, x);
        picture.fillColumn(x, top, top + figure.height, Black);
    }

    // The shadow falls one row below the lower right corner and climbs two rows a column back
    // towards it.
    const int corner = topEdge(figure, right) + figure.height;
    for (int k = 1; k <= figure.shadowColumns; ++k)
        picture.fillColumn(right + k, corner - 2 * (figure.shadowColumns - k), corner + 1, MidGrey);

    return picture;
}

class LittleEndian {
  public:
    void u8(int v) { bytes_.append(char(v & 0xff)); }
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(int(v & 0xffff));
        u16(int(v >> 16));
    }
    void rgb(QRgb c) {
        u8(qBlue(c));
        u8(qGreen(c));
        u8(qRed(c));
        u8(0);
    }
    void append(const QByteArray& more) { bytes_.append(more); }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

int rowBytes(int bits) {
    return (bits + 31) / 32 * 4;
}

// Packs one row of values, the leftmost in the highest bits, padded to whole 32-bit words.
QByteArray packRow(const std::vector<int>& values, int bitsPerValue) {
    QByteArray row(rowBytes(int(values.size()) * bitsPerValue), '\0');
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t bit = i * bitsPerValue;
        const int shift = 8 - bitsPerValue - int(bit % 8);
        row[bit / 8] = char(row[bit / 8] | (values[i] << shift));
    }
    return row;
}

// In the 1-bit image the outline, the dark lines and the shadow stay black and everything else
// of the figure turns white. Around the figure the colour bit is set under the mask, so those
// pixels invert the screen instead of leaving it as it is.
int monochrome(int colour) {
    return colour == Black || colour == MidGrey ? 0 : 1;
}

// One image in the layout icon resources take: the bitmap header with the height of colour bits
// and mask together, the palette, the colour bits and the mask, rows from the bottom up.
QByteArray iconImage(const Picture& picture, int bitsPerPixel) {
    const int size = picture.size();
    const int colourRow = rowBytes(size * bitsPerPixel);
    const int maskRow = rowBytes(size);

    LittleEndian out;
    out.u32(40);
    out.u32(size);
    out.u32(2 * size);
    out.u16(1);  // planes
    out.u16(bitsPerPixel);
    out.u32(0);  // uncompressed
    out.u32((colourRow + maskRow) * size);
    out.u32(0);  // no preferred resolution
    out.u32(0);
    out.u32(0);  // the whole palette is used
    out.u32(0);

    if (bitsPerPixel == 1) {
        out.rgb(StandardPalette[Black]);
        out.rgb(StandardPalette[White]);
    } else {
        for (QRgb colour : StandardPalette) out.rgb(colour);
    }

    std::vector<int> colours(size), mask(size);
    QByteArray maskBits;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const int pixel = picture.at(x, y);
            const bool outside = pixel == Transparent;
            mask[x] = outside ? 1 : 0;
            if (bitsPerPixel == 1)
                colours[x] = outside ? 1 : monochrome(pixel);
            else
                colours[x] = outside ? Black : pixel;
        }
        out.append(packRow(colours, bitsPerPixel));
        maskBits.append(packRow(mask, 1));
    }
    out.append(maskBits);
    return out.bytes();
}

QImage toImage(const Picture& picture) {
    QImage image(picture.size(), picture.size(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.size(); ++y)
        for (int x = 0; x < picture.size(); ++x) {
            const int pixel = picture.at(x, y);
            image.setPixel(x, y, pixel == Transparent ? qRgba(0, 0, 0, 0) : StandardPalette[pixel]);
        }
    return image;
}

struct IconImage {
    int id;
    int size;
    int bitsPerPixel;
    QString fileName;
    QByteArray bytes;
};

// The part an icon directory entry shares between the group resource and the .ico file.
void describe(LittleEndian& out, const IconImage& image) {
    out.u8(image.size);
    out.u8(image.size);
    out.u8(1 << image.bitsPerPixel);
    out.u8(0);
    out.u16(1);
    out.u16(image.bitsPerPixel);
    out.u32(uint32_t(image.bytes.size()));
}

void directoryHeader(LittleEndian& out, const std::vector<IconImage>& images) {
    out.u16(0);
    out.u16(1);  // icons, not cursors
    out.u16(int(images.size()));
}

QByteArray groupDirectory(const std::vector<IconImage>& images) {
    LittleEndian out;
    directoryHeader(out, images);
    for (const IconImage& image : images) {
        describe(out, image);
        out.u16(image.id);
    }
    return out.bytes();
}

QByteArray icoFile(const std::vector<IconImage>& images) {
    constexpr int HeaderBytes = 6;
    constexpr int EntryBytes = 16;
    LittleEndian out;
    directoryHeader(out, images);
    uint32_t offset = HeaderBytes + EntryBytes * uint32_t(images.size());
    for (const IconImage& image : images) {
        describe(out, image);
        out.u32(offset);
        offset += uint32_t(image.bytes.size());
    }
    for (const IconImage& image : images) out.append(image.bytes);
    return out.bytes();
}

constexpr int GroupId = 1;
constexpr int IconType = 3;
constexpr int GroupIconType = 14;

// Written out by hand because the script's ICON statement would number the images itself.
QByteArray scriptLines(const QDir& dir, const std::vector<IconImage>& images,
                       const QString& groupFile) {
    QByteArray lines;
    QTextStream text(&lines);
    text << "// Made by draw_icon: the icon images (type " << IconType
         << ") and the group that lists them (type " << GroupIconType << ").\n";
    for (const IconImage& image : images)
        text << image.id << ' ' << IconType << " DISCARDABLE \"" << dir.filePath(image.fileName)
             << "\"\n";
    text << GroupId << ' ' << GroupIconType << " DISCARDABLE \"" << dir.filePath(groupFile)
         << "\"\n";
    text.flush();
    return lines;
}

bool write(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
    std::fprintf(stderr, "draw_icon: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

bool write(const QDir& dir, const QString& name, const QImage& image) {
    if (image.save(dir.filePath(name), "PNG")) return true;
    std::fprintf(stderr, "draw_icon: cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_icon <output directory>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    const Picture large = draw(Large);
    const Picture small = draw(Small);

    const std::vector<IconImage> images = {
        {30001, 32, 1, "image-32x32-1bit.bin", iconImage(large, 1)},
        {30002, 32, 4, "image-32x32-4bit.bin", iconImage(large, 4)},
        {30003, 16, 4, "image-16x16-4bit.bin", iconImage(small, 4)},
    };
    const QString groupFile = "icon-group.bin";

    bool ok = true;
    for (const IconImage& image : images) ok = write(dir, image.fileName, image.bytes) && ok;
    ok = write(dir, groupFile, groupDirectory(images)) && ok;
    ok = write(dir, "icons.rc", scriptLines(dir, images, groupFile)) && ok;
    ok = write(dir, "pivra.ico", icoFile(images)) && ok;
    for (const auto& [size, picture] : {std::pair{16, &small}, std::pair{32, &large}}) {
        const QImage image = toImage(*picture);
        ok = write(dir, QString("pivra-%1.png").arg(size), image) && ok;
        // The window's own copy, as bare pixels it shows without decoding.
        ok = write(dir, QString("pivra-%1.argb32").arg(size),
                   QByteArray(reinterpret_cast<const char*>(image.constBits()),
                              qsizetype(image.sizeInBytes()))) &&
             ok;
    }
    return ok ? 0 : 1;
}
