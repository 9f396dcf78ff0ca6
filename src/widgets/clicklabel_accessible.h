// What assistive technology sees of a clickable label: a link named by its text whose
// press action does what a click does.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace picker {

// An accessible-interface factory for QAccessible::installFactory: a link for every
// ClickLabel, nothing for other objects.
QAccessibleInterface* ClickLabelAccessibleFactory(const QString& className, QObject* object);

}  // namespace picker
