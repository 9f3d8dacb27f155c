#pragma once
// The folder the program's file dialogs open in. The first time it is the user's folder; after a
// file was chosen in any of them, the folder of that file, kept across starts in a small file of
// its own in the user's folder. The configuration file is not used for it: the program that wrote
// it first reads it too, and it stays as that program knows it.

#include "app/Paths.h"

#include <string>

namespace orbo {

class ProfileFiles;

// The folder a file dialog opens in.
std::string dialogFolder(const Paths& paths, ProfileFiles& files);

// Keeps the folder of `chosen`, a file the user chose in a dialog.
void rememberDialogFolder(const Paths& paths, ProfileFiles& files, const std::string& chosen);

// Whether `path` names one of the program's own macro files, which it reads at start and
// writes on every Apply.
bool isOwnMacroFile(const Paths& paths, const std::string& path);

} // namespace orbo
