/*
 * Shows a modal calendar that starts on the given day, with Monday first, the Czech locale and no
 * week-number column. It writes the chosen day back only when the teacher accepts. The calendar
 * and the buttons are children of the stack-held dialog, so they go when the function returns.
 */
#include "screens/DateDialog.h"

#include "core/Messages.h"
#include "screens/ScreenTexts.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

bool pickDate(QWidget *parent, QDate &date) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DatumDialog"));
    dialog.setWindowTitle(uiText(&textPickDay));
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(date);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(uiText(&textOKButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(uiText(&textCancelButton));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Enter or a double click on a day chooses it.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    calendar->setFocus();
    // exec blocks until OK, Cancel, Escape or an activated day closes the dialog; on any rejection
    // date keeps the day it came in with.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    date = calendar->selectedDate();
    return true;
}
