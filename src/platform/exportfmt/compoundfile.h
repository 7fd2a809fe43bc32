#pragma once
// The compound file container (version 3, 512-byte sectors) that binary
// office documents live in, written with a single stream under the root.
// Streams shorter than the mini-stream cut-off are padded up to it so that
// everything sits in ordinary sectors and no mini stream is needed.

#include <QByteArray>
#include <QString>

namespace CompoundFile {

// Builds the whole file holding one stream named streamName.
QByteArray build(const QString &streamName, const QByteArray &stream);

} // namespace CompoundFile
