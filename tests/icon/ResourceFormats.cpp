#include "ResourceFormats.h"

#include <stdexcept>
#include <string>

namespace icontest {
namespace {

[[noreturn]] void malformed(const std::string& what) {
    throw std::runtime_error(what);
}

// Little-endian fields from a byte range, checked against its end.
class Reader {
  public:
    Reader(const QByteArray& data, qsizetype from, qsizetype to)
        : data_(data), pos_(from), end_(to) {
        if (from < 0 || to > data.size() || from > to) malformed("range outside the data");
    }
    explicit Reader(const QByteArray& data) : Reader(data, 0, data.size()) {}

    qsizetype pos() const { return pos_; }
    qsizetype left() const { return end_ - pos_; }
    bool atEnd() const { return pos_ >= end_; }

    uint32_t u8() { return uint8_t(take(1)[0]); }
    uint16_t u16() {
        const char* p = take(2);
        return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8);
    }
    uint32_t u32() {
        const uint32_t low = u16();
        return low | uint32_t(u16()) << 16;
    }
    QByteArray bytes(qsizetype n) { return QByteArray(take(n), n); }

    QString utf16z() {
        QString text;
        for (uint16_t c = u16(); c != 0; c = u16()) text.append(QChar(c));
        return text;
    }

    // Alignment counts from the start of the data, which a resource file keeps on a DWORD.
    void alignTo4() {
        const qsizetype pad = (4 - pos_ % 4) % 4;
        if (pad > left()) malformed("padding runs past the end");
        pos_ += pad;
    }

  private:
    const char* take(qsizetype n) {
        if (n < 0 || n > left()) malformed("data cut short");
        const char* p = data_.constData() + pos_;
        pos_ += n;
        return p;
    }

    const QByteArray& data_;
    qsizetype pos_;
    qsizetype end_;
};

ResourceId readId(Reader& in) {
    const uint16_t first = in.u16();
    if (first == 0xffff) return in.u16();
    QString name;
    for (uint16_t c = first; c != 0; c = in.u16()) name.append(QChar(c));
    return name;
}

// Reads the node at `from` and its children; `length` gets the node's wLength.
VersionNode readNode(const QByteArray& data, qsizetype from, qsizetype& length) {
    Reader head(data, from, data.size());
    length = head.u16();
    if (length < 6 || length > head.left() + 2) malformed("version node length out of range");
    Reader in(data, from, from + length);
    in.u16();
    const uint16_t valueLength = in.u16();

    VersionNode node;
    node.type = in.u16();
    if (node.type > 1) malformed("version node of unknown type");
    node.key = in.utf16z();
    in.alignTo4();
    node.value = in.bytes(node.type == 1 ? 2 * qsizetype(valueLength) : valueLength);
    while (in.left() > (4 - in.pos() % 4) % 4) {
        in.alignTo4();
        qsizetype childLength = 0;
        node.children.push_back(readNode(data, in.pos(), childLength));
        in.bytes(childLength);
    }
    return node;
}

}  // namespace

std::vector<Resource> readResFile(const QByteArray& file) {
    if (file.isEmpty()) malformed("empty resource file");
    std::vector<Resource> resources;
    Reader in(file);
    while (!in.atEnd()) {
        const qsizetype start = in.pos();
        Resource r;
        const uint32_t dataSize = in.u32();
        const uint32_t headerSize = in.u32();
        r.type = readId(in);
        r.name = readId(in);
        in.alignTo4();
        r.dataVersion = in.u32();
        r.memoryFlags = in.u16();
        r.language = in.u16();
        r.version = in.u32();
        r.characteristics = in.u32();
        if (in.pos() - start != qsizetype(headerSize)) malformed("resource header size mismatch");
        r.data = in.bytes(dataSize);
        if (!in.atEnd()) in.alignTo4();
        if (start > 0) {
            resources.push_back(r);
        } else if (dataSize != 0 || r.type != ResourceId(uint16_t(0)) ||
                   r.name != ResourceId(uint16_t(0))) {
            // A resource file opens with an empty entry that only marks the format.
            malformed("not a 32-bit resource file");
        }
    }
    return resources;
}

std::vector<Resource> ofType(const std::vector<Resource>& resources, uint16_t type) {
    std::vector<Resource> found;
    for (const Resource& r : resources)
        if (r.type == ResourceId(type)) found.push_back(r);
    return found;
}

QString VersionNode::text() const {
    QString s;
    for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
        const QChar c(uint16_t(uint8_t(value[i]) | uint8_t(value[i + 1]) << 8));
        if (c.isNull()) break;
        s.append(c);
    }
    return s;
}

const VersionNode* VersionNode::child(const QString& wanted) const {
    for (const VersionNode& c : children)
        if (c.key == wanted) return &c;
    return nullptr;
}

std::vector<QString> VersionNode::childKeys() const {
    std::vector<QString> keys;
    for (const VersionNode& c : children) keys.push_back(c.key);
    return keys;
}

VersionNode readVersionRecord(const QByteArray& data) {
    qsizetype length = 0;
    VersionNode root = readNode(data, 0, length);
    if (length != data.size()) malformed("version record does not fill its resource");
    return root;
}

FixedFileInfo readFixedFileInfo(const QByteArray& value) {
    if (value.size() != 52) malformed("fixed part is not 52 bytes");
    Reader in(value);
    FixedFileInfo f;
    for (uint32_t* field : {&f.signature, &f.structVersion, &f.fileVersionMS, &f.fileVersionLS,
                            &f.productVersionMS, &f.productVersionLS, &f.flagsMask, &f.flags, &f.os,
                            &f.fileType, &f.fileSubtype, &f.fileDateMS, &f.fileDateLS})
        *field = in.u32();
    return f;
}

std::vector<IconEntry> readIconDirectory(const QByteArray& data, Directory kind) {
    Reader in(data);
    if (in.u16() != 0) malformed("icon directory: reserved word set");
    if (in.u16() != 1) malformed("icon directory: not of icons");
    std::vector<IconEntry> entries(in.u16());
    for (IconEntry& e : entries) {
        e.width = int(in.u8());
        e.height = int(in.u8());
        e.colourCount = int(in.u8());
        e.reserved = int(in.u8());
        e.planes = in.u16();
        e.bitCount = in.u16();
        e.bytes = in.u32();
        e.where = kind == Directory::Group ? in.u16() : in.u32();
    }
    if (kind == Directory::Group && !in.atEnd()) malformed("group directory: bytes after entries");
    return entries;
}

QImage IconImage::toQImage() const {
    QImage image(width, height(), QImage::Format_ARGB32);
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, masked(x, y) ? qRgba(0, 0, 0, 0) : palette.at(index(x, y)));
    return image;
}

IconImage readIconImage(const QByteArray& data) {
    Reader in(data);
    IconImage image;
    image.headerSize = in.u32();
    if (image.headerSize != 40) malformed("icon image: header is not 40 bytes");
    image.width = int32_t(in.u32());
    image.headerHeight = int32_t(in.u32());
    image.planes = in.u16();
    image.bitCount = in.u16();
    image.compression = in.u32();
    in.bytes(20);  // image size, resolution and colour counts
    if (image.width <= 0 || image.width > 256 || image.headerHeight <= 0)
        malformed("icon image: bad dimensions");
    if (image.bitCount != 1 && image.bitCount != 4 && image.bitCount != 8)
        malformed("icon image: unsupported bit depth");

    for (int i = 0; i < 1 << image.bitCount; ++i) {
        const uint32_t quad = in.u32();
        image.palette.push_back(
            qRgb(int(quad >> 16 & 0xff), int(quad >> 8 & 0xff), int(quad & 0xff)));
    }

    const int w = image.width;
    const int h = image.height();
    const auto rowBytes = [](int bits) { return (bits + 31) / 32 * 4; };
    const auto plane = [&](int bits, auto store) {
        for (int y = h - 1; y >= 0; --y) {
            const QByteArray row = in.bytes(rowBytes(w * bits));
            for (int x = 0; x < w; ++x) {
                const int bit = x * bits;
                const int byte = uint8_t(row[bit / 8]);
                store(x, y, byte >> (8 - bits - bit % 8) & ((1 << bits) - 1));
            }
        }
    };
    image.indexes.assign(size_t(w) * h, 0);
    image.mask.assign(size_t(w) * h, false);
    plane(image.bitCount, [&](int x, int y, int v) { image.indexes[y * w + x] = v; });
    plane(1, [&](int x, int y, int v) { image.mask[y * w + x] = v != 0; });
    if (!in.atEnd()) malformed("icon image: bytes after the mask");
    return image;
}

}  // namespace icontest
