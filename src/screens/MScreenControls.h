#pragma once

class QLabel;
class QWidget;

// Small helpers the screens share for their controls.

// Sets the point size of AControl's font.
void SetPointSize(QWidget *AControl, int APointSize);
// Sets the text colour of AControl.
void SetTextColor(QWidget *AControl, unsigned ARgb);
// Centres AControl horizontally in AWidth: left := (AWidth - control width) div 2.
void CentreHorizontally(QWidget *AControl, int AWidth);
// Puts ALabel vertically in the middle of AEdit: top := edit top + (edit height - label
// height) div 2.
void CentreLabelOnEdit(QWidget *ALabel, const QWidget *AEdit);
// Sizes ALabel to its text; an empty label keeps the height of one line.
void AutoSizeLabel(QLabel *ALabel);
