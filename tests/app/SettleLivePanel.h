#pragma once

#include "app/frmLiveCrossSection.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>

// Serves the window's events until the panel has shown the result of its last request.
inline void settleLivePanel(const crosmel::frmLiveCrossSection& panel) {
    const QDeadlineTimer deadline(20000);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while ((panel.running() || !panel.result()) && !deadline.hasExpired());
    QCoreApplication::processEvents();
    ASSERT_FALSE(panel.running());
}
