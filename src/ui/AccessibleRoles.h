#pragma once

#include <QAccessible>
#include <QString>

class QLabel;
class QWidget;

// What a screen reader is told a widget is where its class says nothing useful: a painted tile
// is a button, a picker laid over a screen is a dialog.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// Names field by the text of label (its trailing colon dropped) and makes label its buddy, so
// that a screen reader says what the field is for.
void nameByLabel(QWidget *field, QLabel *label);
