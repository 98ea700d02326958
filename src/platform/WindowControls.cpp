#include "WindowControls.h"

#include "base/platform/Convert.h"
#include "base/platform/Regional.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

QDate DatePicker::today()
{
    const QDate d = QDate::currentDate();
    if (d < firstDate())
        return firstDate();
    if (d > lastDate())
        return lastDate();
    return d;
}

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setDateRange(firstDate(), lastDate());
    setDisplayFormat(Regional::current().shortDateFormat);
    setCalendarPopup(true);
    setDate(today());
    // Any date chosen or set after a blank display is a real date again.
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_blank && d != firstDate().addDays(-1))
            leaveBlank();
    });
}

void DatePicker::showNoDate()
{
    // The day before the range stands for "no date" and shows as a blank box.
    m_blank = true;
    setSpecialValueText(QStringLiteral(" "));
    setMinimumDate(firstDate().addDays(-1));
    setDate(firstDate().addDays(-1));
}

namespace {
bool isTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

bool DatePicker::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent*>(event))) {
        auto* key = static_cast<QKeyEvent*>(event);
        event->accept();
        QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return QDateEdit::event(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool digit = text.size() == 1 && text[0].isDigit();
    const bool separator = text.size() == 1 && !text[0].isLetterOrNumber() && text[0].isPrint();
    if (separator && m_movedOn) {
        m_movedOn = false;
        event->accept();
        return;
    }
    // A digit typed into a part that is already whole (the cursor placed in "10" by a click)
    // starts that part afresh, as if it had been selected.
    if (digit && !lineEdit()->hasSelectedText() && parteCompleta(currentSection()))
        setSelectedSection(currentSection());
    const int section = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = digit && currentSectionIndex() != section;
}

bool DatePicker::parteCompleta(Section section) const
{
    const int digits = section == YearSection ? 4 : section == DaySection || section == MonthSection ? 2 : 0;
    return digits > 0 && sectionText(section).size() >= digits;
}

void DatePicker::leaveBlank()
{
    m_blank = false;
    setSpecialValueText(QString());
    setMinimumDate(firstDate());
}

void SetBackColor(QWidget* control, const QColor& color)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Button, color);
    control->setPalette(pal);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* edit = combo->lineEdit()) {
            QPalette ep = edit->palette();
            ep.setColor(QPalette::Base, color);
            edit->setPalette(ep);
        }
    }
}

QColor BackColor(const QWidget* control)
{
    return control->palette().color(QPalette::Base);
}

bool OwnEnabled(const QWidget* control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

void SelectEntry(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    if (combo->isEditable() && index >= 0 && index < combo->count())
        combo->setEditText(combo->itemText(index));
}

void SetComboText(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}


void CasellaBordata::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ColoreArgento);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
