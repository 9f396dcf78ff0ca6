// Hands an accessible-interface factory to the toolkit once, however many widgets of its
// kind are made: the toolkit keeps every factory it is handed, and asks them all in turn.
#pragma once

#include <QAccessible>

namespace picker {

// Installs `factory` the first time it is asked for; later calls with it do nothing.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

}  // namespace picker
