#pragma once
// The links of C:\Users\<user> to the host's own user folders (Desktop, Documents, ...)
// are kept current: the desktop's folders may appear, move or be renamed in
// user-dirs.dirs while the program is installed, so every use checks its link again.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace platform {

// Where the links should lead, by link name ("Documents") to host folder. The program
// reads the system's folders at each call; tests give their own. Without a source the
// links are left as they are.
using UserDirsSource = std::function<QHash<QString, QByteArray>()>;
void setUserDirsSource(UserDirsSource source);

enum class UserLink
{
    Current,    // already leads there (or nothing to lead to)
    Made,       // made or pointed anew
    HoldsFiles, // a real folder with files stands in its place and is left
    Failed,     // could not be made
};

// Makes C:\Users\<user>\<name> lead to target: a missing entry or a link that leads
// elsewhere is made anew, an empty folder left as a placeholder is replaced; a folder
// holding files is never touched.
UserLink syncUserLink(const QString &name, const QByteArray &target);

// The same for one link name, its target asked from the source now.
UserLink refreshUserFolder(const QString &name);

} // namespace platform
