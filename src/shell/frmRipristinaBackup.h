#pragma once

#include "platform/FormUtil.h"

#include "platform/Forms.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Ripristino Backup": asks the name the restored database shall have. The caller writes the
// prompt into Label1 and shows the dialog modally; when the dialog unloads it hands the typed
// name to the database tools window's Text2 (an empty name means the user gave up).
class frmRipristinaBackup : public FinestraModale, public SingleInstance<frmRipristinaBackup> {
    Q_OBJECT
    friend class SingleInstance<frmRipristinaBackup>;

public:
    void Form_Load() {}
    // Hands the name back; the dialog always unloads.
    bool Form_QueryUnload();

    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmRipristinaBackup();

    void Text1_Change();
};
