import QtQuick 2.11

// One-line text field bound to a model value. It shows `m_bind_text` while
// not being edited; Enter, Return or losing the focus commits a changed text
// through `enterOrReturn()`, Escape drops the edit.
TextInput {
    id: root
    property string m_bind_text: ""
    property bool m_f_kuuhaku_modoshi: true
    property bool m_f_empty: false
    property bool m_in_eor: false

    // Hooks for the owner.
    function enterOrReturn() {}
    function hookFocusFalse() {}
    function hookTextChange() {}

    text: m_bind_text
    clip: true
    selectByMouse: true
    // No double quote (it would end a quoted value on the wire) and no
    // control character.
    validator: RegExpValidator { regExp: /[^"\x00-\x1f\x7f]*/ }

    onM_bind_textChanged: {
        text = m_bind_text;
        hookTextChange();
    }

    onTextEdited: m_f_empty = (text === "")

    function endEditing() {
        root.focus = false;
    }

    function eor() {
        if (m_in_eor)
            return;
        m_in_eor = true;
        if (text === m_bind_text) {
            endEditing();
        } else if (text === "" && m_f_kuuhaku_modoshi) {
            text = m_bind_text;
            endEditing();
        } else {
            if (m_f_empty && !m_f_kuuhaku_modoshi)
                text = "";
            endEditing();
            enterOrReturn();
        }
        m_in_eor = false;
    }

    // The keys are taken here rather than through `accepted`: the text input
    // does not report Enter while its validator still calls the text
    // unfinished, and such a text must be committed all the same.
    Keys.onReturnPressed: {
        event.accepted = true;
        eor();
    }
    Keys.onEnterPressed: {
        event.accepted = true;
        eor();
    }
    Keys.onEscapePressed: {
        event.accepted = true;
        m_in_eor = true;
        text = m_bind_text;
        endEditing();
        m_in_eor = false;
    }

    onActiveFocusChanged: {
        if (activeFocus) {
            focusRobber.victim = root;
            focusRobber.visible = true;
            m_f_empty = (text === "");
            return;
        }
        eor();
        if (text === "" && m_f_kuuhaku_modoshi)
            text = m_bind_text;
        if (m_f_empty && !m_f_kuuhaku_modoshi)
            text = "";
        if (focusRobber.victim === root)
            focusRobber.victim = null;
        focusRobber.visible = false;
        hookFocusFalse();
    }
}
