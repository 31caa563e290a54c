.pragma library

// Text and number helpers shared by the pages.

// Takes a word followed by a number apart: "MIX3" -> ["MIX", "3"],
// "MIX" -> ["MIX", ""]; a text of digits only, or an empty one, gives [].
function split_number(text) {
    var s = String(text);
    var byNonDigits = s.split(/[^0-9]+/);
    if (byNonDigits.length < 2)
        return [];
    var firstDigit = s.search(/[0-9]/);
    var word = firstDigit < 0 ? s : s.substring(0, firstDigit);
    return [word, byNonDigits[1]];
}

// Length of the text in UTF-8 bytes: every percent escape stands for one byte.
function utf8byteLength(text) {
    return encodeURIComponent(String(text)).replace(/%[0-9A-Fa-f]{2}/g, "x").length;
}

// Reads the leading decimal number of a delay text; "12." reads as 12.
function parseOutputDelay(text) {
    var s = String(text);
    if (s.length > 0 && s.charAt(s.length - 1) === ".")
        s = s + "0";
    return parseFloat(s);
}

// Clamps a delay to 0 .. 300 ms on the unit's 0.02 ms grid (halves upwards).
function checkValidOutputDelay(number) {
    var v = Math.min(300, Math.max(0, number));
    return Math.round(v / 0.02) * 0.02;
}
