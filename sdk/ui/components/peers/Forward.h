// Forward declarations of the peer interfaces and the factory.
#pragma once

namespace Qvist::XUL {
class Peer;
class PeerBuilder;
class FuncPeerBuilder;
class PeerFactory;
class ButtonPeer;
class ColorPickerPeer;
class TogglePeer;
class CheckBoxPeer;
class RadioButtonPeer;
class ToggleButtonPeer;
class LabelPeer;
class DescriptionPeer;
class ComboBoxPeer;
class DateTimePickerPeer;
class DialogPeer;
class GroupBoxPeer;
class ImagePeer;
class ListBoxPeer;
class ListViewPeer;
class MultiSelectionListBoxPeer;
class RichListPeer;
class PopupMenuPeer;
class ProgressBarPeer;
class ScrollBarPeer;
class SliderPeer;
class SpinnerPeer;
class TextBoxPeer;
class MultiLineEditBoxPeer;
class TabPanelPeer;
class TabPagePeer;
class LoadDialogPeer;
class SaveDialogPeer;
class PanelPeer;
class ScrollPanelPeer;
class SeparatorPeer;
class SpacerPeer;
} // namespace Qvist::XUL
