// The process's QApplication, made on first use: the window layer brings Qt
// up with its first window, so the entry point never names Qt.
#pragma once

#include <QIcon>
#include <string_view>

class QApplication;

QApplication& qt_application();

// An icon resource (any image format Qt reads, or a bare device-independent
// bitmap); a null icon when none of that name is registered.
QIcon icon_resource(std::string_view name);
// The program's icon: the "AYIcon" resource.
QIcon application_icon();
