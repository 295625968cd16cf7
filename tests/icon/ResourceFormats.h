#pragma once

// Readers for what the icon build writes: compiled resource files (.res), the version record
// inside them, icon directories (of a group resource or an .ico file) and icon images. Each
// throws std::runtime_error on data that is cut short or malformed.

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace pivra::testing {

// A resource type or name: an ordinal or a string.
using ResourceId = std::variant<uint16_t, QString>;

struct Resource {
    ResourceId type;
    ResourceId name;
    uint32_t dataVersion = 0;
    uint16_t memoryFlags = 0;
    uint16_t language = 0;
    uint32_t version = 0;
    uint32_t characteristics = 0;
    QByteArray data;
};

std::vector<Resource> ReadResFile(const QByteArray& file);
std::vector<Resource> OfType(const std::vector<Resource>& resources, uint16_t type);

// One node of a version record: wType 1 holds text, 0 binary data.
struct VersionNode {
    QString key;
    uint16_t type = 0;
    QByteArray value;  // as stored; for text, UTF-16 including any terminating null
    std::vector<VersionNode> children;

    QString Text() const;
    const VersionNode* Child(const QString& key) const;
    std::vector<QString> ChildKeys() const;
};

VersionNode ReadVersionRecord(const QByteArray& data);

// The fixed part of a version record, field by field.
struct FixedFileInfo {
    uint32_t signature, structVersion;
    uint32_t fileVersionMS, fileVersionLS, productVersionMS, productVersionLS;
    uint32_t flagsMask, flags, os, fileType, fileSubtype, fileDateMS, fileDateLS;
};

FixedFileInfo ReadFixedFileInfo(const QByteArray& value);

// One entry of an icon directory; `where` is the image's resource id in a group and its byte
// offset in an .ico file.
struct IconEntry {
    int width, height, colourCount, reserved, planes, bitCount;
    uint32_t bytes;
    uint32_t where;
    bool operator==(const IconEntry&) const = default;
};

enum class Directory { Group, IcoFile };
std::vector<IconEntry> ReadIconDirectory(const QByteArray& data, Directory kind);

// An icon image in the layout of icon resources, with its pixels counted from the top left.
struct IconImage {
    uint32_t headerSize;
    int32_t width, headerHeight;
    uint16_t planes, bitCount;
    uint32_t compression;
    std::vector<QRgb> palette;
    int Height() const { return headerHeight / 2; }

    int Index(int x, int y) const { return indexes[y * width + x]; }
    bool Masked(int x, int y) const { return mask[y * width + x]; }

    // What the image shows over a background it leaves alone: its colours where the mask is
    // clear, transparent where it is set.
    QImage ToQImage() const;

    std::vector<int> indexes;
    std::vector<bool> mask;
};

IconImage ReadIconImage(const QByteArray& data);

}  // namespace pivra::testing
