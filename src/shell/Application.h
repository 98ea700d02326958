#pragma once

// Runs the program: sets up the application and its regional settings, then starts the windows.
int BrevaltoMain(int argc, char** argv);

// Loads Qt's own Italian texts (standard buttons and dialogs).
void InstallItalianTranslations();
