#pragma once

#include <QDate>

// Today's date as the program sees it: the system's date, unless a test has fixed it.
QDate Oggi();
// Fixes today's date (tests); an invalid date goes back to the system's date.
void ImpostaOggi(const QDate& date);
