// Event numbers, key codes and control properties of the runtime.
//
// The numbers are the ones the procedures use and compare (event 1023,
// key code 631, property 31839 ...); the window model, the frame classes and
// the browser front end all read them from here. Numbers that the procedures
// never name (the header click, the end of the accept-all pass, the extra
// properties such as the tip) are this runtime's own and are listed in
// docs/windows.md.
#pragma once

namespace rt {

namespace event {
// Field events (the event's control is the one concerned).
inline constexpr int Accepted = 1;        // a control was accepted (typed and left, pressed, chosen)
inline constexpr int NewSelection = 2;    // a list, drop list, option or sheet changed its selection
inline constexpr int ScrollUp = 3;        // list: one row up
inline constexpr int ScrollDown = 4;      // list: one row down
inline constexpr int PageUp = 5;          // list: one page up
inline constexpr int PageDown = 6;        // list: one page down
inline constexpr int ScrollTop = 7;       // list: first row
inline constexpr int ScrollBottom = 8;    // list: last row
inline constexpr int AlertKey = 15;       // an alerted key was pressed (keycode() tells which)
inline constexpr int HeaderPressed = 31;  // list: a column header was clicked (column() tells which)
inline constexpr int ColumnMoved = 32;    // list: column column() dragged to place value()
inline constexpr int ColumnSized = 33;    // list: column column() given width value() (dialog units)
inline constexpr int Selected = 257;      // a control received the focus
// Window events (control 0).
inline constexpr int CloseWindow = 513;     // close the window (close box, or posted by OK / Cancel)
inline constexpr int OpenWindow = 515;      // the window was opened; the first event of every loop
inline constexpr int GainFocus = 518;       // the window became the top window again
inline constexpr int Completed = 553;       // the accept-all pass went through every control
inline constexpr int PostOpenReload = 561;  // reload request a window posts to itself after opening
inline constexpr int OutsideReload = 1023;  // reload request sent from outside the library

// Events below 512 concern one control; the others the window.
constexpr bool is_field_event(int code) {
    return code > 0 && code < 512;
}
}  // namespace event

namespace key {
inline constexpr int Shift = 0x100;
inline constexpr int Ctrl = 0x200;
inline constexpr int Alt = 0x400;

inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;  // the right mouse key; document lists alert it on print buttons
inline constexpr int MouseCenter = 3;
inline constexpr int MouseLeft2 = 5;  // double-click
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int PgUp = 33;
inline constexpr int PgDn = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;

inline constexpr int CtrlF8 = Ctrl + F8;    // 631: the rights key
inline constexpr int CtrlH = Ctrl + 'H';    // 584: history key of some forms
inline constexpr int History = Ctrl + 222;  // 734: history key of forms

// A letter or digit with modifiers: key::of('H', key::Ctrl) == CtrlH.
constexpr int of(char c, int modifiers = 0) {
    int base = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    return base + modifiers;
}
}  // namespace key

namespace prop {
// Numbers the procedures use.
inline constexpr int Text = 31744;       // text of a control, caption of the window (control 0)
inline constexpr int Height = 31749;     // window height in dialog units (saved at INIT, compared after OPEN)
inline constexpr int Disable = 31839;    // 1 disabled, 0 enabled
inline constexpr int From = 31842;       // what a list shows; on a drop list a choice text "A|#1|B|#2"
inline constexpr int Hide = 31845;       // 1 hidden, 0 visible
inline constexpr int ReadOnly = 31867;   // 1: the entry shows its value but takes no typing
inline constexpr int Req = 31868;        // 1: the entry must not be blank when the form completes
inline constexpr int Selected = 31887;   // selected row of a list or drop list, current tab of a sheet
inline constexpr int AcceptAll = 31898;  // window: 1 during the accept-all pass
inline constexpr int Gate = 31257;       // read with Disable by the frame's accepted-event guard
inline constexpr int ListFirst = 31911;  // list: 1 makes the list the window's first field
// This runtime's own numbers.
inline constexpr int Width = 31748;     // window width in dialog units
inline constexpr int Skip = 31866;      // 1: the cursor passes over the control when tabbing
inline constexpr int Tip = 31920;       // tool tip
inline constexpr int Picture = 31921;   // picture of an entry or text
inline constexpr int Format = 31922;    // FORMAT text of a list
inline constexpr int Key = 31923;       // the control's own key (pressing it presses the control)
inline constexpr int Icon = 31924;      // window icon, or image file of an image control
inline constexpr int Font = 31925;      // window font name
inline constexpr int FontSize = 31926;  // window font size in points
inline constexpr int Value = 31927;     // the control's value as shown (formatted text)
inline constexpr int Items = 31928;     // number of rows a list or drop list holds
}  // namespace prop

}  // namespace rt
