// The dialog for the order of the layers and their three switches. Row i always shows working layer i.
#pragma once

#include "dialogs/Dialog.h"
#include "model/LayerManager.h"

namespace BRV::Map {

class LayerDialog final : public Dialog {
public:
    explicit LayerDialog(const std::vector<LayerInfo>& mapLayers);

    std::vector<LayerInfo> GetLayers() const { return layers.CopyLayers(); }

private:
    // A check box.
    struct Box {
        int row;
        int column;

        bool operator==(const Box&) const = default;
    };

    static LRESULT CALLBACK ListSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                             DWORD_PTR self);

    void OnInitDialog() override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void OnNotify(const NMHDR& header) override;
    void Refresh() override { UpdateButtons(); }

    // True when the list must not see the message.
    bool OnListMessage(UINT message, Point point);
    void SetHot(std::optional<Box> box);
    void Toggle(Box box);
    void MoveSelection(int step);
    void UpdateButtons();
    void RefreshItems();
    void DrawBox(HDC dc, Box box) const;

    Flag& GetSwitch(Box box) const;
    Rect GetCell(Box box, int part) const;
    int GetCheckBoxSize() const;
    Rect GetBoxRect(Box box) const;
    std::optional<Box> FindBox(Point point) const;
    std::vector<int> GetSelectedRows() const;
    void Select(int row, bool on);

    LayerManager layers{nullptr};
    HWND list = nullptr;
    std::optional<Box> pressed;
    std::optional<Box> hot;  // under the pointer
};

}  // namespace BRV::Map
