#pragma once

#include "core/UiText.h"

#include <QString>

#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

// Small helpers the screens share for their controls.

// Sets the point size of control's font.
void setPointSize(QWidget *control, int pointSize);
// Sets the point size of each of controls' fonts.
void setPointSize(std::initializer_list<QWidget *> controls, int pointSize);
// The labels of a column of controls at left: each at pointSize and sized to its text.
void setLabelColumn(std::initializer_list<QLabel *> labels, int pointSize, int left);
// Buttons of one row: each at pointSize and width by height.
void setButtonSize(std::initializer_list<QPushButton *> buttons, int pointSize, int width,
                   int height);
// An editor's button row at top: Storno ending at right, OK gap before it, and notice (the
// draft's notice) filling the room from left to gap before OK, as high as the buttons.
void placeEditorButtons(QPushButton *ok, QPushButton *cancel, QWidget *notice, int left, int right,
                        int top, int gap);
// Sets the text colour of control.
void setTextColor(QWidget *control, unsigned rgb);
// Centres control horizontally in width: left := (width - control width) div 2.
void centreHorizontally(QWidget *control, int width);
// Puts label vertically in the middle of edit: top := edit top + (edit height - label
// height) div 2.
void centreLabelOnEdit(QWidget *label, const QWidget *edit);
// Sizes label to its text with room for the marks of its capitals; an empty label keeps the
// height of one line.
void autoSizeLabel(QLabel *label);
// An editor's OK or Storno button with its picture (an icon of the screens' resources, by
// name); Enter on the focused button presses it, as in a dialog.
QPushButton *pictureButton(const UiText &text, const QString &icon, QWidget *parent);
// A stored multi-line text as a memo shows it: line feeds only.
QString memoText(const QString &stored);
// A memo's text as it is stored: blanks at both ends removed, lines ended with CR LF, as
// Windows clients write them.
QString storedMemoText(const QString &memo);
