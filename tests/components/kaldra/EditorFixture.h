#pragma once

// A fresh suite root (so each test has its own profile), a grid to talk to,
// and one editor run: the editor is made with the grid and the input, run
// modally with the script's steps, and its result taken as the component
// takes it.

#include "components/kaldra/SetEditorDlg.h"
#include "tests/components/kaldra/EditorDriver.h"
#include "tests/components/kaldra/FakeGrid.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kaldratest {

struct EditorResult {
    int result = 0;
    std::string output;
};

class EditorFixture : public testing::Test {
protected:
    EditorFixture() { m_environment.Set("LC_ALL", "en_US.UTF-8"); }

    // Runs the editor; `onEditor` acts on it once it is shown and ends it.
    template <typename Editor>
    EditorResult Run(const std::string& input, const std::function<void(Editor&)>& onEditor, HWND grid = 0)
    {
        script.First([&](ui::CModalWindow& window) {
            auto* editor = dynamic_cast<Editor*>(window.Widget());
            ASSERT_NE(editor, nullptr);
            onEditor(*editor);
        });
        Editor editor(grid == 0 ? GridHandle() : grid, input);
        EditorResult result;
        result.result = editor.DoModal();
        result.output = result.result == IDOK ? editor.GetOutputXml() : input;
        return result;
    }

    HWND GridHandle() const { return withGrid ? grid.GetSafeHwnd() : 0; }

    test::TempSuiteRoot root;
    test::ScopedEnvironment m_environment;
    FakeGrid grid;
    bool withGrid = true;
    ModalScript script;
};

} // namespace kaldratest
