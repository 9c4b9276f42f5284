#pragma once

#include "app/frmMain.h"
#include "app/Session.h"
#include "app/StartUp.h"
#include "program/ProgramFolder.h"
#include "program/ProgramNames.h"
#include "support/MemorySettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

// A real main window over a program folder of its own (holding the default material type
// file), with scripted dialogs and in-memory settings. Every queued dialog answer must be used.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(QStringLiteral("crosmel.typ"), crosmel::defaultTypeFileBytes());
        session = std::make_unique<crosmel::Session>();
        session->AppFolder = folder.path();
        window = std::make_unique<crosmel::frmMain>(*session, dialogs, settings);
        window->Form_Load();
        window->show();
    }

    void TearDown() override {
        EXPECT_TRUE(dialogs.done()) << "a scripted dialog answer was not used";
        window.reset();
    }

    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control named " << name;
        return found;
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    MemorySettings settings;
    std::unique_ptr<crosmel::Session> session;
    std::unique_ptr<crosmel::frmMain> window;
};
