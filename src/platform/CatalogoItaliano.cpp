/*
 * Supplies Italian for a fixed set of Qt's own dialog texts through a QTranslator. Its translate
 * looks each request up in a constant table keyed by context and source text. The lookup is a
 * linear scan with exact, case-sensitive matching on both keys. The disambiguation and plural
 * count are ignored, so one entry serves every form. An empty QString means "no translation here",
 * and the text is then left to the other installed translators.
 */
#include "CatalogoItaliano.h"

#include <cstring>

namespace {
// One entry: the Qt class passed as the context, the English text exactly as Qt passes it, and the
// Italian written in UTF-8.
struct Traduzione {
    const char* contesto;
    const char* testo;
    const char* italiano;
};

// Each text as Qt 6 writes it, in the class it belongs to.
constexpr Traduzione Traduzioni[] = {
    // The type column of the file dialogs.
    {"QAbstractFileIconProvider", "Folder", "Cartella"},
    {"QAbstractFileIconProvider", "Drive", "Unità"},
    {"QAbstractFileIconProvider", "Shortcut", "Collegamento"},
    {"QAbstractFileIconProvider", "Unknown", "Sconosciuto"},

    // The print dialog's options.
    {"QPrintSettingsOutput", "Double Sided Printing", "Stampa fronte/retro"},
    {"QPrintSettingsOutput", "Off", "Disattivata"},
    {"QPrintSettingsOutput", "Long side binding", "Rilegatura sul lato lungo"},
    {"QPrintSettingsOutput", "Short side binding", "Rilegatura sul lato corto"},
    {"QPrintSettingsOutput", "Pages", "Pagine"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Pagine o intervalli di pagine separati da virgole; un intervallo è dato da due numeri separati da un "
     "trattino. Ad esempio, 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9."},
    {"QPrintDialog", "Invalid Pages Definition", "Pagine non valide"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
     "and make sure ranges do not intersect with each other.",
     "%1 non è scritto correttamente. Separare pagine e intervalli con ',', indicare gli intervalli con '-' e "
     "fare in modo che non si sovrappongano."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Conflitti nelle impostazioni fronte/retro"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Le impostazioni fronte/retro sono in conflitto. Correggerle?"},

    // The printer's properties.
    {"QPrintPropertiesWidget", "Advanced", "Avanzate"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Alcune opzioni sono in conflitto: correggerle."},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Conflitti nell'impostazione della pagina"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Alcune opzioni dell'impostazione della pagina sono in conflitto. Correggerle?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Conflitti nelle opzioni avanzate"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Alcune opzioni avanzate sono in conflitto. Correggerle?"},

    // The print system asking for a printer's password.
    {"QCupsPrinterSupport", "Authentication Needed", "Autenticazione richiesta"},
    {"QCupsPrinterSupport", "Authentication needed to use %1.", "È richiesta l'autenticazione per usare %1."},
    {"QCupsPrinterSupport", "Authentication needed to use %1 on %2.",
     "È richiesta l'autenticazione per usare %1 su %2."},
    {"QCupsPrinterSupport", "Username:", "Nome utente:"},
    {"QCupsPrinterSupport", "Password:", "Password:"},
};
} // namespace

// The first entry matching both keys wins. An entry that differs from Qt's text even by a space or
// a punctuation mark never matches.
QString CatalogoItaliano::translate(const char* context, const char* sourceText, const char*, int) const
{
    // strcmp needs non-null pointers, so a null context or text returns no translation before the
    // scan.
    if (!context || !sourceText)
        return QString();
    for (const Traduzione& t : Traduzioni) {
        // Both strings must match byte for byte. Placeholders such as %1 and %2 stay in the
        // Italian, so the caller's arg() can still fill them.
        if (std::strcmp(t.contesto, context) == 0 && std::strcmp(t.testo, sourceText) == 0)
            return QString::fromUtf8(t.italiano);
    }
    return QString();
}
