#pragma once

// A folder of one user's alone, for files that no one else may make, take
// or swap: a name in a place open to all (/tmp) is anyone's who takes it
// first.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace korimbo::qt {

struct OwnFolder {
    // The open folder, for the caller to close; -1 when `refusal` says why
    // the folder is not one of the user's own.
    int fd = -1;
    QString refusal;
};

// Opens `path` as a folder that `uid` owns and no one else may enter (mode
// 0700), made so when it is missing. A symbolic link in its place, anything
// but a folder, another owner or any other mode is refused, and nothing in
// it is touched.
OwnFolder OpenOwnFolder(const QByteArray& path, uid_t uid);

}
