#pragma once

#include <QString>

#include <functional>
#include <vector>

// Makes a database of realistic size at `path` (replacing any file there): `clienti` clients and
// `fatture` invoices spread evenly over `anni` billing years ending with the current one, numbered
// from 1 in each year, dated in ID order, every amount a money text.
void GeneraDatabase(const QString& path, int fatture, int anni, int clienti);

// Runs `step` `runs` times and returns the median duration in milliseconds.
double MedianMs(int runs, const std::function<void()>& step);
// The same, with `setup` run untimed before each run of `step`.
double MedianMs(int runs, const std::function<void()>& setup, const std::function<void()>& step);

// Prints one figure against its target and returns whether it is met.
bool Report(const char* what, double medianMs, double targetMs);
