#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

// What a file dialog of Qt's shows in its detail view, as the user reads it.
struct FileDialogView {
    QStringList headers;
    QList<QStringList> rows;  // name, size, type, date modified
    QStringList cut;          // the sizes and dates shown cut off, their column narrower than they are
};

// Switches the dialog to its detail view and reads it once it lists `rows` entries.
inline void ReadDetailView(QFileDialog* dialog, int rows, FileDialogView* shown)
{
    auto* detail = dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton"));
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(detail && view);
    QTest::mouseClick(detail, Qt::LeftButton);
    QVERIFY(view->isVisible());
    const QAbstractItemModel* model = view->model();
    QVERIFY(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) >= rows; }));
    const int columns = model->columnCount(view->rootIndex());
    for (int column = 0; column < columns; ++column)
        shown->headers << model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        QStringList texts;
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            texts << index.data().toString();
            if ((column == 1 || column == 3) && view->sizeHintForIndex(index).width() > view->header()->sectionSize(column))
                shown->cut << texts.constLast();
        }
        shown->rows << texts;
    }
}

// A file of `size` bytes last modified at `modified`, for a dialog to list.
inline void WriteFileModifiedAt(const QString& path, int size, const QDateTime& modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(size, 'x')), qint64(size));
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}
