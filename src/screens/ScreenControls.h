#pragma once

#include "core/UiText.h"

#include <QString>

#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

// Small helpers the screens share for their controls.

// Sets the point size of AControl's font.
void SetPointSize(QWidget *AControl, int APointSize);
// Sets the point size of each of AControls' fonts.
void SetPointSize(std::initializer_list<QWidget *> AControls, int APointSize);
// The labels of a column of controls at ALeft: each at APointSize and sized to its text.
void SetLabelColumn(std::initializer_list<QLabel *> ALabels, int APointSize, int ALeft);
// Buttons of one row: each at APointSize and AWidth by AHeight.
void SetButtonSize(std::initializer_list<QPushButton *> AButtons, int APointSize, int AWidth,
                   int AHeight);
// An editor's button row at ATop: Storno ending at ARight, OK AGap before it, and ANotice (the
// draft's notice) filling the room from ALeft to AGap before OK, as high as the buttons.
void PlaceEditorButtons(QPushButton *AOK, QPushButton *AStorno, QWidget *ANotice, int ALeft,
                        int ARight, int ATop, int AGap);
// Sets the text colour of AControl.
void SetTextColor(QWidget *AControl, unsigned ARgb);
// Centres AControl horizontally in AWidth: left := (AWidth - control width) div 2.
void CentreHorizontally(QWidget *AControl, int AWidth);
// Puts ALabel vertically in the middle of AEdit: top := edit top + (edit height - label
// height) div 2.
void CentreLabelOnEdit(QWidget *ALabel, const QWidget *AEdit);
// Sizes ALabel to its text; an empty label keeps the height of one line.
void AutoSizeLabel(QLabel *ALabel);
// An editor's OK or Storno button with its picture (an icon of the screens' resources, by
// name); Enter on the focused button presses it, as in a dialog.
QPushButton *PictureButton(const TResString &AText, const QString &AIcon, QWidget *AParent);
// A stored multi-line text as a memo shows it: line feeds only.
QString MemoText(const QString &AStored);
// A memo's text as it is stored: blanks at both ends removed, lines ended with CR LF, as
// Windows clients write them.
QString StoredMemoText(const QString &AMemo);
