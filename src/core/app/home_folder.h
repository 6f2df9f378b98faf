#pragma once

#include <QString>

namespace sonabrel {

// The facts that decide where the program keeps Runtime/ and Apps/.
struct HomeFacts {
    bool portable_option = false;  // --portable
    QString start_folder;          // the working folder the program was started in
    QString program_folder;        // the folder of the running executable
    QString xdg_data_home;         // $XDG_DATA_HOME as set (may be empty)
    QString user_home;             // the user's home folder
};

struct HomeFolder {
    enum class Kind { portable, per_user };
    Kind kind = Kind::portable;
    QString folder;
};

// An installed copy (one whose executable has the installed layout's marker beside it) keeps its
// files per user; --portable, a start folder that already holds Runtime/, and a copy that is not
// installed (a build folder, an unpacked folder) keep them in the start folder.
HomeFolder choose_home_folder(const HomeFacts& facts);

// Whether the executable in `program_folder` runs from an installed layout: the install rules put a
// marker file under the data folder next to the executable's (bin/../share/sonabrel/installed).
bool runs_installed(const QString& program_folder);
QString installed_marker(const QString& program_folder);

// $XDG_DATA_HOME/sonabrel, or ~/.local/share/sonabrel when it is unset, empty or not absolute (the
// XDG rule for a relative value).
QString per_user_folder(const QString& xdg_data_home, const QString& user_home);

}  // namespace sonabrel
