#pragma once

#include <QTranslator>

// The Italian of the texts of Qt's own dialogs that Qt's Italian catalogue (qtbase_it) lacks: the
// file dialogs' type column ("Folder"), the print dialog's double-sided printing and page list,
// the printer properties and the messages those dialogs give. Installed before Qt's catalogue, it
// is asked only for what that one does not translate; any other text it leaves to Qt.
class CatalogoItaliano : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
