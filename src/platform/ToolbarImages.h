#pragma once

#include <QIcon>

#include <array>

// The nine 48 x 48 images of the invoice window's toolbar, in this order: a closed blue book
// (new invoice), a blue folder with a pencil (edit), a printer with a yellow lightning bolt
// (Word file), a printer (print), an envelope with a green arrow (e-mail), a red arrow curving
// back (cancel), an open book with a magnifying glass (listings), a red power symbol (close) and
// a floppy disk (save).
std::array<QIcon, 9> InvoiceToolbarImages();
