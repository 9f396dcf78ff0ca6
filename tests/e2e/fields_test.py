"""Typing, pasting and stepping in each of the seven fields: the text stays a whole
number within the field's limits and the other fields and the swatch follow at once."""

import os
import signal
import sys
import threading

from picker_e2e import Cases, Picker, set_up_environment, word

cases = Cases("fields")


@cases.case
def hue_typed_past_its_limit_and_stepped():
    with Picker() as picker:
        picker.type_into("S", "100")
        picker.type_into("V", "100")
        picker.type_into("H", "36")
        picker.wait_fields({"H": "36", "R": "255", "G": "152", "B": "0"})  # 0.6 × 255 truncated
        picker.focus_field("H")
        picker.keys("End")
        picker.type_text("5")  # 365 reads as the limit, 360, the same colour as hue 0
        picker.wait_fields({"H": "360", "R": "255", "G": "0", "B": "0", "WORD": "255"})
        picker.wait_swatch((255, 0, 0))
        for key, expected in (("Up", ("360", "255", "0", "0")), ("Down", ("359", "255", "0", "4")),
                              ("Next", ("349", "255", "0", "46"))):
            picker.focus_field("H")
            picker.keys(key)
            picker.wait_fields(dict(zip(("H", "R", "G", "B"), expected)))
        picker.wait_swatch((255, 0, 46))


@cases.case
def saturation_page_up_stops_at_its_limit():
    with Picker() as picker:
        picker.type_into("H", "30")
        picker.type_into("V", "100")
        picker.type_into("S", "95")
        picker.wait_field("S", "95")
        for _ in range(2):  # 95 → 100, then nothing more
            picker.focus_field("S")
            picker.keys("Prior")
            picker.wait_fields({"S": "100", "R": "255", "G": "127", "B": "0", "WORD": "32767"})
        picker.focus_field("S")
        picker.keys("Next")
        picker.wait_field("S", "90")


@cases.case
def value_negative_text_becomes_zero_and_steps():
    with Picker() as picker:
        picker.type_into("V", "55")
        picker.wait_fields({"V": "55", "WORD": word(140, 140, 140)})
        picker.focus_field("V")
        picker.keys("Home")
        picker.type_text("-")  # "-55" is below the limit 0
        picker.wait_fields({"V": "0", "R": "0", "G": "0", "B": "0", "WORD": "0"})
        picker.type_into("V", "5")
        picker.wait_field("V", "5")
        picker.type_into("V", "-")  # a minus sign alone is no number
        picker.wait_fields({"V": "0", "WORD": "0"})
        picker.focus_field("V")
        picker.keys("Down")  # nothing below 0
        picker.wait_fields({"V": "0", "WORD": "0"})
        picker.focus_field("V")  # reading a field moves the focus to it
        picker.keys("Up")
        picker.wait_fields({"V": "1", "R": "2", "G": "2", "B": "2", "WORD": word(2, 2, 2)})
        picker.type_into("V", "60")  # a grey of 0.6 truncates to 152
        picker.wait_fields({"R": "152", "G": "152", "B": "152", "WORD": word(152, 152, 152)})
        picker.wait_swatch((152, 152, 152))


@cases.case
def rgb_fields_read_hexadecimal_and_blanks():
    with Picker() as picker:
        picker.paste_into("R", "$FF")
        picker.paste_into("G", "0x1F")
        picker.type_into("B", "12")
        picker.keys("Home")
        picker.type_text("$")  # "$12" is hexadecimal 18
        picker.wait_fields({"R": "255", "G": "31", "B": "18", "WORD": word(255, 31, 18)})
        picker.wait_swatch((255, 31, 18))
        picker.paste_into("G", " 42")  # a blank before the digits is dropped
        picker.wait_field("G", "42")
        picker.paste_into("G", "42 ")  # a blank after them makes the text no number
        picker.wait_field("G", "0")
        picker.type_into("B", "07")  # the leading zero goes as the 7 follows
        picker.wait_field("B", "7")
        for rgb, hsv, word_text in ((("128", "128", "128"), ("0", "0", "50"), "8421504"),
                                    (("255", "0", "1"), ("360", "100", "100"), word(255, 0, 1))):
            for name, text in zip(("R", "G", "B"), rgb):
                picker.type_into(name, text)
            picker.wait_fields(dict(zip(("H", "S", "V", "WORD"), hsv + (word_text,))))
        picker.focus_field("R")
        picker.keys("ctrl+a", "BackSpace")  # an empty field reads as 0
        picker.wait_fields({"R": "0", "WORD": word(0, 0, 1)})


@cases.case
def green_steps_with_and_without_modifiers():
    with Picker() as picker:
        picker.focus_field("G")
        picker.keys("Prior")
        picker.wait_fields({"G": "10", "WORD": word(0, 10, 0)})
        picker.focus_field("G")  # reading a field moves the focus to it
        picker.keys("Down")
        picker.wait_fields({"G": "9", "WORD": word(0, 9, 0)})
        picker.focus_field("G")
        picker.keys("shift+Up", "ctrl+Up")  # modifiers do not change the step
        picker.wait_fields({"G": "11", "WORD": word(0, 11, 0), "H": "120"})


@cases.case
def word_takes_eight_nines_as_its_limit():
    with Picker() as picker:
        picker.type_into("R", "1")  # away from white first, so the change shows
        picker.type_into("WORD", "99999999")
        picker.wait_fields(["0", "0", "100", "255", "255", "255", "16777215"])
        picker.focus_field("WORD")
        picker.keys("Next")
        picker.wait_fields({"WORD": "16777205", "R": "245", "G": "255", "B": "255"})
        picker.wait_swatch((245, 255, 255))


@cases.case
def hsv_from_rgb_in_plain_whole_numbers():
    # Plain digits in every locale; a saturation just below a half rounds down.
    table = (((255, 127, 0), ("30", "100", "100")), ((200, 1, 1), ("0", "99", "78")),
             ((40, 1, 1), ("0", "97", "16")), ((80, 14, 14), ("0", "82", "31")),
             ((18, 52, 86), ("210", "79", "34")), ((255, 0, 1), ("360", "100", "100")))
    with Picker() as picker:
        for rgb, hsv in table:
            for name, value in zip(("R", "G", "B"), rgb):
                picker.type_into(name, str(value))
            picker.wait_fields(dict(zip(("H", "S", "V", "WORD"), hsv + (word(*rgb),))))


@cases.case
def keys_after_a_click_the_window_manager_holds_reach_the_clicked_field():
    # The window manager handles the click late (it stands still a moment); the keys typed
    # after the click must still go to the field clicked, not to the one focused before.
    manager = int(os.environ["PICKER_WM_PID"])
    with Picker() as picker:
        picker.focus_field("G")
        os.kill(manager, signal.SIGSTOP)
        resume = threading.Timer(1.0, os.kill, (manager, signal.SIGCONT))
        resume.start()
        try:
            picker.type_into("R", "77")
        finally:
            resume.join()
            os.kill(manager, signal.SIGCONT)
        picker.wait_fields({"R": "77", "G": "0", "WORD": word(77, 0, 0)})


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
