// The list of security-pattern presets with one selected, as the settings pages show it through
// the toolkit's list widgets, and kept in a presets file (one child per preset, named by its
// index: "00", "01", ... "99", "100", ...).
#pragma once
#include "core/File.h"
#include "secpattern/HspItem.h"
#include "ui/components/lists/ListData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class HspSettings : public XUL::ListData {
public:
    // The built-in preset without a pattern alone.
    HspSettings();
    // One preset per child of `presets`, ordered by the number each child is named with.
    explicit HspSettings(const Property& presets);
    ~HspSettings() override;

    // The first preset with that id; KeyError when there is none.
    HspItem& at(const std::wstring& id) override;
    // std::out_of_range "invalid vector<T> subscript" at or beyond the end.
    HspItem& at(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    uint64_t selectedIndex() const override { return selected; }
    // Ignored when the index is the selection already or lies beyond the end.
    void setSelectedIndex(uint64_t index) override;
    // Selects the first preset with that id; KeyError, and the selection kept, when there is none.
    void setSelected(const std::wstring& id) override;
    void setSelected(const XUL::ListItem& item) override;

    // push_back, then selects the preset.
    virtual void add(HspItem item);
    // Replaces the preset with newItem's id and selects it; with no such preset nothing changes.
    // oldItem is not used.
    virtual void edit(HspItem oldItem, HspItem newItem);
    // Replaces the preset with the item's id, or appends the item; returns its index.
    virtual uint64_t push_back(HspItem item);
    // Removes the preset, then selects the first; ignored beyond the end.
    virtual void remove(uint64_t index);
    // Writes the presets file; errors of the file store pass to the caller.
    virtual void save(const File& file);
    virtual HspItem& selectedHspItem();

    // The same getters of the selected preset.
    virtual std::wstring getText1();
    virtual std::wstring getText2();
    virtual std::wstring getText3();
    virtual std::wstring getFont();
    virtual std::wstring getFontSize();
    virtual std::wstring getPos();
    virtual std::wstring getRepeat();
    virtual std::wstring getPattern();
    virtual std::wstring getAngle();
    virtual std::wstring getTxtOnly();
    virtual std::wstring getEffect();
    virtual std::wstring getDensity();
    virtual std::wstring getVisibleDensity();
    virtual std::wstring getInvisibleDensity();

    // The name of preset `index` in the presets file.
    static std::string presetName(uint64_t index);

private:
    // The index of the first preset with that id, or size() when there is none.
    uint64_t find(const std::wstring& id) const;
    void raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index, XUL::ListDataEventType type);

    std::vector<HspItem> items;
    uint64_t selected = 0;
};

} // namespace Qvist
