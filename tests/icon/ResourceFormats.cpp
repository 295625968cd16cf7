/*
 * Parses the binary layouts the icon build writes, all through one Reader that takes little-endian
 * fields from a byte range and throws std::runtime_error via Malformed whenever a read, padding
 * step or range would leave that range. ReadResFile walks the entries of a .res file, and
 * ReadVersionRecord walks a version record's nested length-prefixed nodes recursively.
 * ReadIconDirectory reads the directory layout shared by group resources and .ico files.
 * ReadIconImage decodes an icon image into a palette, an index plane and a mask, each stored top
 * row first. Reader keeps a reference to the bytes, so they must outlive it.
 */
#include "ResourceFormats.h"

#include <stdexcept>
#include <string>

namespace pivra::testing {
namespace {

[[noreturn]] void Malformed(const std::string& what) {
    throw std::runtime_error(what);
}

// Little-endian fields from a byte range, checked against its end.
class Reader {
  public:
    Reader(const QByteArray& data, qsizetype from, qsizetype to)
        : data_(data), pos_(from), end_(to) {
        if (from < 0 || to > data.size() || from > to) Malformed("range outside the data");
    }
    explicit Reader(const QByteArray& data) : Reader(data, 0, data.size()) {}

    qsizetype Pos() const { return pos_; }
    qsizetype Left() const { return end_ - pos_; }
    bool AtEnd() const { return pos_ >= end_; }

    uint32_t U8() { return uint8_t(Take(1)[0]); }
    uint16_t U16() {
        const char* p = Take(2);
        return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8);
    }
    uint32_t U32() {
        // The low word is read in its own statement because two U16 calls inside one expression
        // would be unsequenced, leaving unspecified which word is read first.
        const uint32_t low = U16();
        return low | uint32_t(U16()) << 16;
    }
    QByteArray Bytes(qsizetype n) { return QByteArray(Take(n), n); }

    QString Utf16z() {
        QString text;
        for (uint16_t c = U16(); c != 0; c = U16()) text.append(QChar(c));
        return text;
    }

    // Alignment counts from the start of the data, which a resource file keeps on a DWORD.
    void AlignTo4() {
        // The pad is taken from the absolute position in the data, not from the reader's start. A
        // reader opened at offset 6 that now sits at 10 skips 2 bytes to reach 12.
        const qsizetype pad = (4 - pos_ % 4) % 4;
        if (pad > Left()) Malformed("padding runs past the end");
        pos_ += pad;
    }

  private:
    const char* Take(qsizetype n) {
        if (n < 0 || n > Left()) Malformed("data cut short");
        const char* p = data_.constData() + pos_;
        pos_ += n;
        return p;
    }

    const QByteArray& data_;
    qsizetype pos_;
    qsizetype end_;
};

// An identifier is either 0xFFFF followed by a 16-bit ordinal, or a zero-terminated UTF-16 name
// whose first unit is the word already read.
ResourceId ReadId(Reader& in) {
    const uint16_t first = in.U16();
    if (first == 0xffff) return in.U16();
    QString name;
    for (uint16_t c = first; c != 0; c = in.U16()) name.append(QChar(c));
    return name;
}

// Reads the node at `from` and its children; `length` gets the node's wLength.
VersionNode ReadNode(const QByteArray& data, qsizetype from, qsizetype& length) {
    Reader head(data, from, data.size());
    length = head.U16();
    // After the first word, head.Left() is what remains past it, so this limit keeps the node
    // inside the data. Six bytes is the smallest node: just its three header words.
    if (length < 6 || length > head.Left() + 2) Malformed("version node length out of range");
    Reader in(data, from, from + length);
    in.U16();
    const uint16_t valueLength = in.U16();

    VersionNode node;
    node.type = in.U16();
    if (node.type > 1) Malformed("version node of unknown type");
    node.key = in.Utf16z();
    in.AlignTo4();
    // For text, wValueLength counts UTF-16 units, so a value length of 5 takes 10 bytes; for
    // binary it counts bytes.
    node.value = in.Bytes(node.type == 1 ? 2 * qsizetype(valueLength) : valueLength);
    // The loop stops once only the padding up to the next 4-byte boundary remains, for example two
    // bytes left at a position of 2 modulo 4.
    while (in.Left() > (4 - in.Pos() % 4) % 4) {
        in.AlignTo4();
        qsizetype childLength = 0;
        node.children.push_back(ReadNode(data, in.Pos(), childLength));
        // The child was parsed on its own reader. Taking its length here moves this reader past
        // it, and throws if the child claims more than the parent has left.
        in.Bytes(childLength);
    }
    return node;
}

}  // namespace

std::vector<Resource> ReadResFile(const QByteArray& file) {
    if (file.isEmpty()) Malformed("empty resource file");
    std::vector<Resource> resources;
    Reader in(file);
    while (!in.AtEnd()) {
        const qsizetype start = in.Pos();
        Resource r;
        const uint32_t dataSize = in.U32();
        const uint32_t headerSize = in.U32();
        r.type = ReadId(in);
        r.name = ReadId(in);
        in.AlignTo4();
        r.dataVersion = in.U32();
        r.memoryFlags = in.U16();
        r.language = in.U16();
        r.version = in.U32();
        r.characteristics = in.U32();
        // The header size includes its own two size fields, so it is measured from the entry's
        // start.
        if (in.Pos() - start != qsizetype(headerSize)) Malformed("resource header size mismatch");
        r.data = in.Bytes(dataSize);
        // Padding is skipped only between entries, so a file may end right after the last entry's
        // data.
        if (!in.AtEnd()) in.AlignTo4();
        // Only the first entry, at offset 0, is the format marker; it is checked and dropped, and
        // every later entry is kept in file order.
        if (start > 0) {
            resources.push_back(r);
        } else if (dataSize != 0 || r.type != ResourceId(uint16_t(0)) ||
                   r.name != ResourceId(uint16_t(0))) {
            // A resource file opens with an empty entry that only marks the format.
            Malformed("not a 32-bit resource file");
        }
    }
    return resources;
}

// Only ordinal types match; resources whose type is a string are never returned.
std::vector<Resource> OfType(const std::vector<Resource>& resources, uint16_t type) {
    std::vector<Resource> found;
    for (const Resource& r : resources)
        if (r.type == ResourceId(type)) found.push_back(r);
    return found;
}

QString VersionNode::Text() const {
    QString s;
    for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
        const QChar c(uint16_t(uint8_t(value[i]) | uint8_t(value[i + 1]) << 8));
        if (c.isNull()) break;
        s.append(c);
    }
    return s;
}

const VersionNode* VersionNode::Child(const QString& wanted) const {
    for (const VersionNode& c : children)
        if (c.key == wanted) return &c;
    return nullptr;
}

std::vector<QString> VersionNode::ChildKeys() const {
    std::vector<QString> keys;
    for (const VersionNode& c : children) keys.push_back(c.key);
    return keys;
}

VersionNode ReadVersionRecord(const QByteArray& data) {
    qsizetype length = 0;
    VersionNode root = ReadNode(data, 0, length);
    // The root's wLength must equal the resource size, so even trailing padding is rejected.
    if (length != data.size()) Malformed("version record does not fill its resource");
    return root;
}

FixedFileInfo ReadFixedFileInfo(const QByteArray& value) {
    if (value.size() != 52) Malformed("fixed part is not 52 bytes");
    Reader in(value);
    FixedFileInfo f;
    for (uint32_t* field : {&f.signature, &f.structVersion, &f.fileVersionMS, &f.fileVersionLS,
                            &f.productVersionMS, &f.productVersionLS, &f.flagsMask, &f.flags, &f.os,
                            &f.fileType, &f.fileSubtype, &f.fileDateMS, &f.fileDateLS})
        *field = in.U32();
    return f;
}

std::vector<IconEntry> ReadIconDirectory(const QByteArray& data, Directory kind) {
    Reader in(data);
    if (in.U16() != 0) Malformed("icon directory: reserved word set");
    if (in.U16() != 1) Malformed("icon directory: not of icons");
    // Entries are 14 bytes in a group and 16 in an .ico file, differing only in the width of
    // `where`. A count of 0 yields no entries.
    std::vector<IconEntry> entries(in.U16());
    for (IconEntry& e : entries) {
        e.width = int(in.U8());
        e.height = int(in.U8());
        e.colourCount = int(in.U8());
        e.reserved = int(in.U8());
        e.planes = in.U16();
        e.bitCount = in.U16();
        e.bytes = in.U32();
        e.where = kind == Directory::Group ? in.U16() : in.U32();
    }
    // An .ico file carries image data after its directory, so only a group must end here.
    if (kind == Directory::Group && !in.AtEnd()) Malformed("group directory: bytes after entries");
    return entries;
}

QImage IconImage::ToQImage() const {
    QImage image(width, Height(), QImage::Format_ARGB32);
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, Masked(x, y) ? qRgba(0, 0, 0, 0) : palette.at(Index(x, y)));
    return image;
}

IconImage ReadIconImage(const QByteArray& data) {
    Reader in(data);
    IconImage image;
    image.headerSize = in.U32();
    if (image.headerSize != 40) Malformed("icon image: header is not 40 bytes");
    image.width = int32_t(in.U32());
    image.headerHeight = int32_t(in.U32());
    image.planes = in.U16();
    image.bitCount = in.U16();
    image.compression = in.U32();
    in.Bytes(20);  // image size, resolution and colour counts
    if (image.width <= 0 || image.width > 256 || image.headerHeight <= 0)
        Malformed("icon image: bad dimensions");
    if (image.bitCount != 1 && image.bitCount != 4 && image.bitCount != 8)
        Malformed("icon image: unsupported bit depth");

    // The palette always has 2^bitCount entries (2, 16 or 256). Each is stored as blue, green, red
    // and a dropped fourth byte, so blue is the low byte of the quad.
    for (int i = 0; i < 1 << image.bitCount; ++i) {
        const uint32_t quad = in.U32();
        image.palette.push_back(
            qRgb(int(quad >> 16 & 0xff), int(quad >> 8 & 0xff), int(quad & 0xff)));
    }

    const int w = image.width;
    const int h = image.Height();
    // Rows are padded to whole 32-bit words: 16 pixels at 4 bits take 8 bytes, and a 16-pixel mask
    // row of 16 bits still takes 4.
    const auto rowBytes = [](int bits) { return (bits + 31) / 32 * 4; };
    const auto plane = [&](int bits, auto store) {
        // Rows are stored bottom up, so the first row read goes to y = h - 1 and the planes end up
        // top row first.
        for (int y = h - 1; y >= 0; --y) {
            const QByteArray row = in.Bytes(rowBytes(w * bits));
            for (int x = 0; x < w; ++x) {
                const int bit = x * bits;
                const int byte = uint8_t(row[bit / 8]);
                // The leftmost pixel sits in the high bits. At 4 bits, pixel 1 starts at bit 4,
                // giving a shift of 8 - 4 - 4 = 0 and thus the low nibble.
                store(x, y, byte >> (8 - bits - bit % 8) & ((1 << bits) - 1));
            }
        }
    };
    image.indexes.assign(size_t(w) * h, 0);
    image.mask.assign(size_t(w) * h, false);
    // The colour plane precedes the mask, so these two calls must run in this order on the same
    // reader.
    plane(image.bitCount, [&](int x, int y, int v) { image.indexes[y * w + x] = v; });
    plane(1, [&](int x, int y, int v) { image.mask[y * w + x] = v != 0; });
    if (!in.AtEnd()) Malformed("icon image: bytes after the mask");
    return image;
}

}  // namespace pivra::testing
