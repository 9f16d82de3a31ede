/*
 * Lets chosen widgets report a different accessibility role: setAccessibleRole stores the role in
 * a dynamic property, and a factory installed on first use builds a QAccessibleWidget with that
 * role for every widget that carries the property. nameByLabel gives a field the accessible name
 * of its label.
 */
#include "ui/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace {

// The dynamic property that stores the role as an int.
constexpr char RoleProperty[] = "vmAccessibleRole";

// Returning null for objects that are not widgets or lack the property leaves them to Qt's other
// factories.
QAccessibleInterface *roleFactory(const QString &, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget == nullptr)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role) {
    // A function-local static, so the factory is installed once, by the first call in the process.
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Setting the role a widget already has changes nothing.
    if (widget->property(RoleProperty).toInt() == static_cast<int>(role))
        return;
    widget->setProperty(RoleProperty, static_cast<int>(role));
    // An interface made before the role was set would keep the old one: the next question
    // makes a new one.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        made != nullptr && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void nameByLabel(QWidget *field, QLabel *label) {
    label->setBuddy(field);
    // Removes the mnemonic marks and the trailing colon: "&Name:" becomes "Name".
    QString name = label->text().remove(QLatin1Char('&')).trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    field->setAccessibleName(name);
}
