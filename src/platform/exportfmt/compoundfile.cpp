#include "platform/exportfmt/compoundfile.h"

#include <QtEndian>

namespace {

constexpr int SectorSize = 512;
constexpr int EntriesPerSector = SectorSize / 4;
constexpr int HeaderDifatEntries = 109;
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifatSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int MiniStreamCutoff = 4096;

class Buffer {
public:
    void u8(quint8 v) { m_data.append(char(v)); }
    void u16(quint16 v) { char b[2]; qToLittleEndian(v, b); m_data.append(b, 2); }
    void u32(quint32 v) { char b[4]; qToLittleEndian(v, b); m_data.append(b, 4); }
    void bytes(const QByteArray &b) { m_data.append(b); }
    void zeros(int n) { m_data.append(QByteArray(n, '\0')); }
    void padTo(int size) { if (m_data.size() < size) zeros(size - int(m_data.size())); }
    QByteArray &data() { return m_data; }

private:
    QByteArray m_data;
};

int sectorsFor(qsizetype bytes) { return int((bytes + SectorSize - 1) / SectorSize); }

void directoryEntry(Buffer &b, const QString &name, quint8 type, quint32 child,
                    quint32 start, quint32 size)
{
    Buffer e;
    for (QChar c : name)
        e.u16(c.unicode());
    e.u16(0);
    e.padTo(64);
    e.u16(quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
    e.u8(type);
    e.u8(1);              // black in the red-black tree
    e.u32(NoStream);      // left sibling
    e.u32(NoStream);      // right sibling
    e.u32(child);
    e.zeros(16 + 4 + 8 + 8); // class id, state bits, creation and change times
    e.u32(start);
    e.u32(size);
    e.u32(0);             // high part of the size: always 0 in version 3
    b.bytes(e.data());
}

} // namespace

QByteArray CompoundFile::build(const QString &streamName, const QByteArray &streamIn)
{
    QByteArray stream = streamIn;
    if (stream.size() < MiniStreamCutoff)
        stream.append(QByteArray(MiniStreamCutoff - stream.size(), '\0'));

    // Sectors in file order: the stream, one directory sector, the FAT, the DIFAT.
    const int streamSectors = sectorsFor(stream.size());
    const int dirSectors = 1;
    int fatSectors = 1;
    int difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > HeaderDifatEntries
            ? (fatSectors - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
            : 0;
        const int total = streamSectors + dirSectors + fatSectors + difatSectors;
        if (fatSectors * EntriesPerSector >= total)
            break;
        ++fatSectors;
    }
    const quint32 dirStart = quint32(streamSectors);
    const quint32 fatStart = dirStart + dirSectors;
    const quint32 difatStart = fatStart + fatSectors;

    Buffer out;
    // Header.
    out.bytes(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    out.zeros(16);               // class id
    out.u16(0x003E);             // minor version
    out.u16(0x0003);             // major version (512-byte sectors)
    out.u16(0xFFFE);             // little-endian
    out.u16(9);                  // sector shift
    out.u16(6);                  // mini sector shift
    out.zeros(6);
    out.u32(0);                  // directory sectors (0 in version 3)
    out.u32(quint32(fatSectors));
    out.u32(dirStart);
    out.u32(0);                  // transaction signature
    out.u32(MiniStreamCutoff);
    out.u32(EndOfChain);         // first mini FAT sector: none
    out.u32(0);
    out.u32(difatSectors ? difatStart : EndOfChain);
    out.u32(quint32(difatSectors));
    for (int i = 0; i < HeaderDifatEntries; ++i)
        out.u32(i < fatSectors ? fatStart + quint32(i) : FreeSect);

    // The stream.
    out.bytes(stream);
    out.padTo(SectorSize + streamSectors * SectorSize);

    // Directory: the root, the stream, two unused entries.
    Buffer dir;
    directoryEntry(dir, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    directoryEntry(dir, streamName, 2, NoStream, 0, quint32(stream.size()));
    directoryEntry(dir, QString(), 0, NoStream, 0, 0);
    directoryEntry(dir, QString(), 0, NoStream, 0, 0);
    out.bytes(dir.data());

    // FAT.
    Buffer fat;
    for (int i = 0; i < streamSectors; ++i)
        fat.u32(i + 1 < streamSectors ? quint32(i + 1) : EndOfChain);
    fat.u32(EndOfChain);         // the directory sector
    for (int i = 0; i < fatSectors; ++i)
        fat.u32(FatSect);
    for (int i = 0; i < difatSectors; ++i)
        fat.u32(DifatSect);
    while (fat.data().size() < qsizetype(fatSectors) * SectorSize)
        fat.u32(FreeSect);
    out.bytes(fat.data());

    // DIFAT sectors for the FAT sectors beyond the header's 109.
    int next = HeaderDifatEntries;
    for (int s = 0; s < difatSectors; ++s) {
        for (int i = 0; i < EntriesPerSector - 1; ++i, ++next)
            out.u32(next < fatSectors ? fatStart + quint32(next) : FreeSect);
        out.u32(s + 1 < difatSectors ? difatStart + quint32(s + 1) : EndOfChain);
    }
    return out.data();
}
