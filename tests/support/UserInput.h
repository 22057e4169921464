// Real mouse and keyboard input. Each step has been handled by the time it returns.
#pragma once

#include "support/Host.h"

#include <utility>

class UserInput {
public:
    void MoveTo(HWND window, POINT pixel)
    {
        ClientToScreen(window, &pixel);
        const auto normalised = [](LONG at, int metric) { return LONG((at + 0.5) * 65536 / GetSystemMetrics(metric)); };
        Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
              {normalised(pixel.x, SM_CXSCREEN), normalised(pixel.y, SM_CYSCREEN)});

        // Under Wine a move makes the X server report its own keyboard, on which no key is down. Reading the screen
        // waits for the server, so the report is handled before the key is pressed again.
        if (held) {
            const HDC screen = GetDC(nullptr);
            GetPixel(screen, 0, 0);
            GetPixel(screen, 1, 0);
            ReleaseDC(nullptr, screen);
            Support::PumpMessages();
            Key(held, true);
        }
    }

    // Late enough not to make a double click with the press before.
    void Press(HWND window, POINT pixel, DWORD button = MOUSEEVENTF_LEFTDOWN)
    {
        time += 2 * GetDoubleClickTime();
        MoveTo(window, pixel);
        Mouse(button);
    }

    void Release(DWORD button = MOUSEEVENTF_LEFTDOWN) { Mouse(button << 1); }

    void Click(HWND window, POINT pixel, DWORD button = MOUSEEVENTF_LEFTDOWN)
    {
        Press(window, pixel, button);
        Release(button);
    }

    void DoubleClick(HWND window, POINT pixel, DWORD button = MOUSEEVENTF_LEFTDOWN)
    {
        Click(window, pixel, button);
        Mouse(button);
        Release(button);
    }

    void Drag(HWND window, POINT from, POINT to)
    {
        Press(window, from);
        MoveTo(window, to);
        Release();
    }

    void Wheel(int delta) { Mouse(MOUSEEVENTF_WHEEL, {}, delta); }

    void Key(WORD key, bool down)
    {
        INPUT input = {INPUT_KEYBOARD, {}};
        input.ki = {key, 0, DWORD(down ? 0 : KEYEVENTF_KEYUP), time, 0};
        Send(input);
    }

    void Holding(WORD key, const std::function<void()>& action)
    {
        Key(held = key, true);
        action();
        Key(std::exchange(held, 0), false);
    }

private:
    void Mouse(DWORD flags, POINT at = {}, DWORD data = 0)
    {
        Send({INPUT_MOUSE, {{at.x, at.y, data, flags, time, 0}}});
    }

    static void Send(INPUT input)
    {
        SendInput(1, &input, sizeof input);
        Support::PumpMessages();
    }

    DWORD time = GetTickCount();
    WORD held = 0;
};
