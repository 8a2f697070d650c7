#pragma once

// Small files named by the system's own bytes, whatever encoding those are
// in: read whole, and replaced whole in one rename.

#include <QByteArray>

#include <optional>

namespace korimbo::qt {

// The file's bytes, or none when there is no file; nothing when what is
// there is not a readable regular file of at most `maxSize` bytes.
std::optional<QByteArray> ReadSmallFile(const QByteArray& path, qint64 maxSize);

// Writes `bytes` to a new file beside the file, syncs it and renames it over
// the file, so that a crash at any moment leaves the old or the new bytes.
// Missing folders above the file are made; a file that is there keeps its
// permissions, and a link to a file stays a link (its target is replaced).
// False, with the file as it was, when the file is there but is no regular
// file or not writable, or cannot be replaced.
bool ReplaceFile(const QByteArray& path, const QByteArray& bytes);

}
