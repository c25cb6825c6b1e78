// A text box with a spinner glued to its right edge: each press of the arrows is one step of
// the value, told to the box's listeners as a typed change. The spinner is not a child of the
// box's parent; the box places, sizes, shows and enables it itself.
#pragma once
#include "core/SignalTarget.h"
#include "ui/components/range/Spinner.h"
#include "ui/components/text/TextBox.h"

namespace Qvist::XUL {

class SpinnerTextBox : public TextBox, public SignalTarget {
public:
    static constexpr uint32_t kSpinnerWidth = 20;

    SpinnerTextBox(SmartPtr<Toolkit> toolkit, const std::wstring& text);
    ~SpinnerTextBox() override;

    virtual void inc() = 0;
    virtual void dec() = 0;
    // Takes effect at the next show, size query, setPosition or setActualSize.
    virtual void hideSpinnerOnly(bool flag);

    void show() override;
    void hide() override;
    void enable() override;
    void disable() override;
    void setPosition(const Position& position) override;
    // The text part gets the size less the spinner's width.
    void setActualSize(const Dimension& size) override;
    void realise() override;

    // Disables the text part while keeping the spinner enabled, or enables both.
    void enableSpinnerOnly(bool flag);
    void spinnerChanged(SpinnerEventArg arg);

    SmartPtr<Spinner> getSpinner() const { return spinner; }

protected:
    // The text part's sizes with the spinner's beside them.
    Dimension measuredMinimumSize() override;
    Dimension measuredPreferredSize() override;

    SmartPtr<Spinner> spinner;
    bool spinnerOnly = false;
    bool spinnerHidden = false;

private:
    Dimension withSpinner(Dimension text, Dimension spinnerSize) const;
};

} // namespace Qvist::XUL
