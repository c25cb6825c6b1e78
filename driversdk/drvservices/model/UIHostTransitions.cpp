// Settings changes of a UI host: every change runs as a transition through the state engine
// against the model; changes requested while one runs are queued and run after it.
#include "model/UIHost.h"

#include "core/TextConv.h"
#include "dom/INode.h"
#include "properties/SettingText.h"
#include "services/logger/Trace.h"
#include "ticket/PTPlugin.h"
#include "ui/components/base/Visible.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <prsht.h>

#include <algorithm>
#include <vector>

namespace Qvist {

namespace {

const char* const kIncludeNoOps = "__include_nops";

// Clears the running flag and empties the queue however the run ends.
class RunningTransition {
public:
    RunningTransition(bool& running, std::list<SmartPtr<State::Transition>>& queue)
        : running_(running), queue_(queue) {
        running_ = true;
    }
    ~RunningTransition() {
        queue_.clear();
        running_ = false;
    }
    RunningTransition(const RunningTransition&) = delete;
    RunningTransition& operator=(const RunningTransition&) = delete;

private:
    bool& running_;
    std::list<SmartPtr<State::Transition>>& queue_;
};

void removeNoOps(State::Transition& transition, Model& model) {
    State::Transition::ValueMap& values = transition.getValueTransitions();
    for (auto it = values.begin(); it != values.end();)
        it = it->second.equivalent(model.getValue(it->first)) ? values.erase(it) : std::next(it);
}

// The "mappedName" of every "Feature", "Property" and "ScoredProperty" element, depth first.
void collectMappedNames(const SmartPtr<Dom::INode>& node, std::vector<std::string>& names) {
    const std::string element = node->getName();
    if ((element == "Feature" || element == "Property" || element == "ScoredProperty") &&
        node->containsAttr("mappedName"))
        names.push_back(node->getAttr("mappedName").toString());
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        collectMappedNames(node->getChild(i), names);
}

} // namespace

void UIHost::doTransition(SmartPtr<State::Transition> transition, bool includeNoOps, bool markChanged) {
    if (!transition)
        return;
    if (!includeNoOps)
        removeNoOps(*transition, *model_);
    if (transitionRunning) {
        if (!transition->empty()) {
            if (includeNoOps)
                transition->addValueTransition(kIncludeNoOps, "true");
            deferredTransitions.push_back(transition);
        }
        return;
    }
    RunningTransition running(transitionRunning, deferredTransitions);
    if (!transition->empty()) {
        SmartPtr<State::Transition> result = engine_->doTransition(model_, transition, includeNoOps);
        if (markChanged)
            markSheetChanged();
        try {
            model_->apply(result);
        } catch (...) {
            // A slot's failure must not stop the queued changes.
        }
    }
    drainDeferred();
}

void UIHost::drainDeferred() {
    size_t runs = 0;
    while (!deferredTransitions.empty()) {
        if (runs++ == kMaxDeferredRuns) {
            logWarning("Transitions: " + std::to_string(deferredTransitions.size()) +
                       " queued transitions dropped after " + std::to_string(kMaxDeferredRuns) +
                       " runs in one call\n");
            break;
        }
        SmartPtr<State::Transition> entry = deferredTransitions.front();
        deferredTransitions.pop_front();
        const bool includeNoOps = entry->getValueTransitions().erase(kIncludeNoOps) > 0;
        model_->apply(engine_->doTransition(model_, entry, includeNoOps));
    }
}

void UIHost::markSheetChanged() {
    SmartPtr<XUL::GUI> gui = getGUI();
    if (!gui || settingText(getConfig()["UIMode"]) == "PrePrint")
        return;
    // The windows are looked up again once the sheet they belonged to is gone: a change made
    // after it closed tells no sheet.
    if (!IsWindow(pageWindow) || !IsWindow(sheetWindow)) {
        pageWindow = sheetWindow = nullptr;
        SmartPtr<XUL::Visible> root = gui->getRoot();
        if (auto* peer = root ? dynamic_cast<XUL::Win32Peer*>(root->getPeer().get()) : nullptr) {
            pageWindow = peer->getHWND();
            sheetWindow = pageWindow ? GetParent(pageWindow) : nullptr;
        }
    }
    if (IsWindow(sheetWindow))
        SendMessageW(sheetWindow, PSM_CHANGED, reinterpret_cast<WPARAM>(pageWindow), 0);
}

void UIHost::doTransition(SmartPtr<State::Transition> transition, PropertyManager& undo, bool includeNoOps) {
    if (transition) {
        PropertyManager& values = model_->toPropManager();
        for (const auto& [feature, value] : transition->getValueTransitions())
            if (!undo.exists(feature))
                undo[feature] = values[feature];
    }
    doTransition(transition, includeNoOps, true);
}

void UIHost::deferTransition(SmartPtr<State::Transition> transition) {
    if (transition && !transition->empty())
        deferredTransitions.push_back(transition);
}

void UIHost::rebuildModel(int source) {
    Services::PerformanceScope trace(getLogger(), "UIHost::rebuildModel");
    SmartPtr<State::Transition> transition(new State::Transition());
    if (source == 0 || source == 1)
        for (const auto& [name, value] : source == 0 ? initialSettings : initialDevSettings)
            transition->addValueTransition(name, value);
    initShipmentCulture(transition);
    doTransition(transition, true, true);
}

void UIHost::addNetworkTransitions(SmartPtr<State::Transition> transition) {
    if (!mfpStatus)
        return;
    const std::string portKind = mfpStatus->getPortType();
    if (portKind.empty())
        return;
    transition->addValueTransition("PortConnection", portKind);
    if (portKind != "FILE" || settingText(model_->getValue("PasswordEncrypt")) == "1")
        return;
    if (settingText(model_->getValue("EncryptionEnabled")) == "True" ||
        transition->getValueTransitions().size() > 1)
        transition->addValueTransition("EncryptionEnabled", "False");
}

bool UIHost::rootlessActivation() {
    SmartPtr<State::Transition> transition(new State::Transition());
    addNetworkTransitions(transition);
    const bool encryptionChanged = transition->getValueTransitions().count("EncryptionEnabled") > 0;
    model_->apply(transition);
    const bool asked = Host::rootlessActivation();
    return asked || encryptionChanged;
}

void UIHost::validateFeaturesByAnnotation(const std::string& key, const std::string& value) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const std::string& feature : engine_->getFeaturesByAnnotation(key, value)) {
        transition->addValueTransition(feature, model_->getValue(feature));
        for (const std::string& option : engine_->getOptions(feature))
            transition->addEnabledTransition(feature, option, model_->getEnabled(feature, option));
    }
    model_->apply(transition);
}

void UIHost::filterPM(PropertyManager& settings) {
    for (const SmartPtr<IPlugin>& plugin : getPluginList()) {
        auto* ticket = plugin && !plugin->isEnabled() ? dynamic_cast<PTPlugin*>(plugin.get()) : nullptr;
        SmartPtr<Dom::INode> root = ticket ? ticket->getSchema() : SmartPtr<Dom::INode>();
        if (!root)
            continue;
        std::vector<std::string> names;
        collectMappedNames(root, names);
        for (const std::string& name : names)
            settings.remove(name);
    }
}

} // namespace Qvist
