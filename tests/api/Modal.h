// Works a modal dialog from inside its own message loop.
#pragma once

#include "support/MapHost.h"
#include "support/Test.h"

class Modal {
public:
    // Calls `open`, and `work` once the dialog that this opens is up. Gives what `open` gives.
    static int Run(const std::function<int()>& open, const std::function<void(const Modal&)>& work)
    {
        static std::vector<std::pair<HWND, std::function<void(const Modal&)>>> waiting;
        waiting.emplace_back(FindDialog(), work);
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            const auto [outer, action] = waiting.back();
            if (const HWND dialog = FindDialog(); dialog && dialog != outer) {
                KillTimer(nullptr, id);
                action(Modal(dialog));
            }
        });
        const int result = open();
        KillTimer(nullptr, timer);
        waiting.pop_back();
        return result;
    }

    HWND operator[](int id) const { return GetDlgItem(dialog, id); }
    bool IsEnabled(int id) const { return IsWindowEnabled((*this)[id]); }
    void Push(int id) const { SendMessageA((*this)[id], BM_CLICK, 0, 0); }

    std::string Text(int id) const
    {
        char text[300] = "";
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }

    // Picks from a combo box with the keyboard, coming from the item after it or, for the first, from the one before.
    void Choose(int id, int index) const
    {
        SendMessageA((*this)[id], CB_SETCURSEL, index ? index - 1 : 1, 0);
        SendMessageA((*this)[id], WM_KEYDOWN, index ? VK_DOWN : VK_UP, 0);
    }

    // Replaces the text of an edit field, or of a combo box's.
    void Type(int id, const std::string& text) const
    {
        const HWND inner = FindWindowExA((*this)[id], nullptr, "Edit", nullptr);
        const HWND edit = inner ? inner : (*this)[id];
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }

    // Pushes a colour button and enters the colour in the chooser.
    void PickColour(int id, COLORREF colour) const
    {
        Run([&] { return Push(id), 0; },
            [&](const Modal& chooser) {
                for (int field = 706; const int part : {GetRValue(colour), GetGValue(colour), GetBValue(colour)})
                    chooser.Type(field++, std::to_string(part));
                chooser.Push(IDOK);
            });
    }

    // With the message loop run, so that all is painted.
    Picture Look(int id = 0) const
    {
        PumpMessages();
        return Picture(id ? (*this)[id] : dialog);
    }

    const HWND dialog;

private:
    explicit Modal(HWND dialog) : dialog(dialog) {}

    // This thread's innermost dialog: the others are disabled.
    static HWND FindDialog()
    {
        HWND dialog = nullptr;
        while ((dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) &&
               !(IsWindowVisible(dialog) && IsWindowEnabled(dialog) &&
                 GetWindowThreadProcessId(dialog, nullptr) == GetCurrentThreadId())) {
        }
        return dialog;
    }
};
