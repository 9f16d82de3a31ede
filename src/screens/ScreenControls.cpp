/*
 * Sizes, colours and places Qt widgets for the screens, builds picture buttons, and converts
 * multi-line text between its stored CR LF form and the LF form a memo shows. The list overloads
 * and setLabelColumn apply setPointSize to each widget, and setLabelColumn then sizes each label
 * with autoSizeLabel.
 */
#include "screens/ScreenControls.h"

#include "core/Messages.h"
#include "ui/ScreenFonts.h"
#include "ui/SvgIcons.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int ButtonIconSize = 20;

} // namespace

void setPointSize(QWidget *control, int pointSize) {
    QFont font = control->font();
    font.setPointSize(pointSize);
    control->setFont(font);
}

void setPointSize(std::initializer_list<QWidget *> controls, int pointSize) {
    for (QWidget *control : controls)
        setPointSize(control, pointSize);
}

void setLabelColumn(std::initializer_list<QLabel *> labels, int pointSize, int left) {
    for (QLabel *label : labels) {
        setPointSize(label, pointSize);
        // The font is set first because the size hint used for sizing depends on it.
        autoSizeLabel(label);
        label->move(left, label->y());
    }
}

void setButtonSize(std::initializer_list<QPushButton *> buttons, int pointSize, int width,
                   int height) {
    for (QPushButton *button : buttons) {
        setPointSize(button, pointSize);
        button->resize(width, height);
    }
}

void placeEditorButtons(QPushButton *ok, QPushButton *cancel, QWidget *notice, int left, int right,
                        int top, int gap) {
    // Placed from right to left: OK's position is taken from Cancel's, so Cancel must be moved
    // first.
    cancel->move(right - cancel->width(), top);
    ok->move(cancel->x() - gap - ok->width(), top);
    // The width clamps at zero when OK reaches past left. For example, with left 10, gap 8 and OK
    // at 40, the width is 22; with OK at 15 it is 0.
    notice->setGeometry(left, top, qMax(0, ok->x() - gap - left), ok->height());
}

void setTextColor(QWidget *control, unsigned rgb) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    // Both roles are set so that labels, which draw with WindowText, and edits, which draw with
    // Text, take the colour.
    palette.setColor(QPalette::Text, QColor::fromRgb(rgb));
    control->setPalette(palette);
}

void centreHorizontally(QWidget *control, int width) {
    control->move((width - control->width()) / 2, control->y());
}

void centreLabelOnEdit(QWidget *label, const QWidget *edit) {
    label->move(label->x(), edit->y() + (edit->height() - label->height()) / 2);
}

void autoSizeLabel(QLabel *label) {
    const QSize hint = label->sizeHint();
    // An empty label gets width 0 but keeps at least one line of its font's height.
    label->resize(label->text().isEmpty() ? 0 : hint.width(),
                  qMax(hint.height(), label->fontMetrics().height()));
    makeRoomForCapitalAccents(label);
}

QPushButton *pictureButton(const UiText &text, const QString &icon, QWidget *parent) {
    auto *button = new QPushButton(uiText(&text), parent);
    button->setIcon(QIcon(
        renderSvgIcon(QStringLiteral(":/vm_screens/icons/%1.svg").arg(icon), ButtonIconSize)));
    button->setIconSize(QSize(ButtonIconSize, ButtonIconSize));
    button->setAutoDefault(true);
    return button;
}

QString memoText(const QString &stored) {
    QString text = stored;
    // CR LF is replaced first, so each pair becomes one line feed rather than two; a lone CR then
    // becomes a line feed.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}

QString storedMemoText(const QString &memo) {
    QString text = memo.trimmed();
    // Trimming comes before the replacement, so trailing line feeds are dropped rather than turned
    // into CR LF.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}
