// One terrain picture: a bitmap resource held in a memory device context and stamped into ND cells whole, as a
// pattern of spots or spread.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "platform/Gdi.h"

class ZelkBitMap : public BaseDisplayItem {
public:
    ZelkBitMap();
    ~ZelkBitMap() override;

    void SetResource(int id);
    void SetDeviceContext(CDC* target) { m_target = target; }
    bool Load();
    void SetOffsets(double scale, int b, int c);
    void SetCellInfo(const RECT& first, int range);
    void Blit(const RECT& r);
    void FillPattern(const RECT& r, int density, int selector);
    void FillSpread(const RECT& r, int value);
    bool IsLoaded() const { return m_loaded; }
    // Spots a side of a cell gets at the last range set.
    int SpotsPerSide(int selector) const;

private:
    void Spread(const RECT& r, int w, int h);

    bool m_loaded = false;
    int m_resource = 0;
    CDC m_memory;
    CBitmap m_bitmap;
    int m_width = 0;
    int m_height = 0;
    CDC* m_target = nullptr;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_range = 0;
    int m_dx[10] = {};
    int m_dy[10] = {};
};
