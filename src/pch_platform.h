// Precompiled header of the platform layer: Qt's widgets, no database.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#endif
