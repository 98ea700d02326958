#pragma once

#include <QString>

// Identity of the program and the folder it runs from.

// Application name of the settings store and default title of every message box.
extern const QString AppName;

constexpr int VersionMajor = 4;
constexpr int VersionMinor = 1;
constexpr int VersionRevision = 0;

// "4.1.0"
QString VersionText();

// The folder that holds the program file, without a trailing separator. Tests point it at a
// temporary folder of their own.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// A file or folder of the program's folder: ProgramFolder() + "/" + name.
QString ProgramPath(const QString& name);
