"""Random key scripts for the headless program that press only the keys of
the original command loop and field entry, with the recordings they name.

generate(seed, mode) returns (keys, files): the keys in the syntax of
sid-screenshot's KEYS argument, one item per key (a newline is Enter, {left}
and {x:NN} are named keys, {{ is a brace), and a dict of relative path ->
bytes (None for a folder) to lay out in the scratch folder before the run.
The answers are modelled on the program's line editor and acceptance tests,
so that a script's answers stay in step with the questions asked.
"""

import random
import re

# Extended codes that the closer look at the plot answers: + - g x a i ? as
# codes of extended keys (Alt+\, Alt+X, F5, Ctrl+F4, Ctrl+F10, Alt+F2, Alt+1).
EXTENSION_CODES = {ord(c) for c in "+-gxai?"}
EXTENSION_LETTERS = set("+-gGxXaAiI?")

# Keys without a command in the original loop.
IDLE_LETTERS = [c for c in "cjklKLJCtTuUvVwWzZ" if c not in EXTENSION_LETTERS]
IDLE_KEYS = IDLE_LETTERS + ["1", "5", "0", " ", ".", ",", "*", "/", "\n", "{tab}", "{esc}",
                            "{bs}", "{x:59}", "{x:30}", "{home}", "{end}", "{pgup}", "{pgdn}",
                            "{ins}", "{del}", "{f1}", "{f2}", "{f10}", "{x:1}", "{x:200}",
                            "{x:255}", "\x01", "\x7f", "\x82"]

# Extended codes equal to a command letter's code run that command.
COMMAND_TWINS = {"q": "{x:113}", "h": "{x:104}", "s": "{x:115}", "o": "{x:111}",
                 "f": "{x:102}", "y": "{x:121}", "m": "{x:109}", "d": "{x:100}",
                 "n": "{x:110}", "b": "{x:98}", "e": "{x:101}", "p": "{x:112}",
                 "r": "{x:114}"}

# Codes of the original loop's commands: the arrows and the command letters.
COMMAND_CODES = {72, 75, 77, 80} | {ord(c) for c in "osfymdnbeprhq"}
FREE_CODES = [c for c in range(1, 256) if c not in COMMAND_CODES | EXTENSION_CODES]
FREE_BYTES = [c for c in range(1, 256)
              if c not in COMMAND_CODES | EXTENSION_CODES | {92}
              and chr(c).lower() not in "osfymdnbeprhqgxai"]

EDIT_KEYS = ["{bs}", "{esc}", "{home}", "{end}", "{left}", "{right}", "{del}"]


# ---------------------------------------------------------------- line model

def split_item(line):
    """The item of a typed line, or None when the line is refused."""
    pos = next((i for i, c in enumerate(line) if c not in " \t\n"), None)
    if pos is None:
        return ""
    if line[pos] == '"':
        close = line.find('"', pos + 1)
        if close < 0:
            return line[pos + 1:]
        item, rest = line[pos + 1:close], line[close + 1:]
    else:
        comma = line.find(",", pos)
        end = len(line) if comma < 0 else comma
        item = line[pos:end].rstrip(" ")
        rest = "" if comma < 0 else line[comma:]
    if rest.strip(" "):
        return None
    return item


def numeric_value(text):
    """The number a text begins with, blanks skipped, as the program reads it."""
    lead = text.lstrip(" \t\r\n")
    if lead.startswith("&"):  # &H1F, &O17, &17: hexadecimal or octal digits
        digits, radix = lead[1:], 8
        if digits[:1] in ("H", "h", "O", "o"):
            radix = 16 if digits[0] in "Hh" else 8
            digits = digits[1:]
        value = 0
        for c in digits:
            d = int(c, 16) if c in "0123456789abcdefABCDEF" else 99
            if d >= radix:
                break
            value = value * radix + d
        return float(value)
    cleaned = re.sub(r"[ \t\r\n]", "", text)
    m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?", cleaned)
    if not m:
        return 0.0
    try:
        return float(m.group(0).replace("d", "e").replace("D", "e"))
    except (ValueError, OverflowError):
        return 0.0


def leading_zero(text):
    """Month and day: a single character below 10 gets a 0 in front."""
    if numeric_value(text) < 10 and len(text) < 2:
        return "0" + text
    return text


def accepted(kind, item):
    """Whether the field takes the typed item or asks again."""
    if kind == "month":
        return 0 < numeric_value(leading_zero(item or "01")) < 13
    if kind == "day":
        return 0 < numeric_value(leading_zero(item or "01")) < 32
    if kind == "rating":
        return (item or "0") in "012345"
    return True


def key_of(ch):
    """The script item that types the character."""
    if ch == "{":
        return "{{"
    if ch == "\t":
        return "{tab}"
    return ch


# ------------------------------------------------------------- typed answers

VALUES = {
    "observer": ["b", "12", "xyz", "abcdef", "A5", "a12", "", " ", "AXX", "A", "zz", "123456789"],
    "station": ["12", "5", "k12", "abcd", "", "NAA", "NLK", "n", "/X", "a/b", "..", "x y"],
    "frequency": ["24.0", "21.4", "00.0", "", "abc", "9", "19.8kHz", "-1", "123456789012"],
    "year": ["98", "1998", "2024", "12345", "", "  ", "2001  ", "x", "1"],
    "month": ["5", "0", "13", "1.5", "12", "01", "", "-1", "11x", "7", "99", "  3"],
    "day": ["31", "32", "-1", "1", "15", "", "0", "9", "30.9", "31x"],
    "time": ["930", "930d", "1230e", "12", "0", "2400", "0000", "1200", "1219U", "1205E",
             "", "2359", "abc", "02400d", "1300D", "1350", "1310u", " 1015 ", "9"],
    "rating": ["6", "31", "3", "45", "012345", "", "0", "5", "2", "12", "7", "x"],
}

# No backslash: sid-screenshot reads a backslash and n in its argument as Enter.
FILLER = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
          " .:-_/+*#!?@$%^&()[]{}<>'~;=|`\"")


def random_text(rng, length):
    return "".join(rng.choice(FILLER) for _ in range(length))


# Which answers may be long, by mode: "all"; "short", none; "low", only those
# of the fields below the file name (their echo never reaches row 8);
# "upper", those of the fields above it, where N and H are then not pressed,
# since both tidy up what a long echo left on row 8 ("start" is the start-up
# of the upper mode, before the first recording is loaded).
LONG_LINES = {
    "all": lambda kind: True,
    "short": lambda kind: False,
    "low": lambda kind: kind in ("time", "rating"),
    "upper": lambda kind: kind not in ("time", "rating", "name"),
    "start": lambda kind: False,
}


def final_text(rng, kind, names, mode="all"):
    """The text the user means to end the line with. Without long lines, a
    name and its question fit the file-name field, and no other answer runs
    on as far as row 8."""
    text = pick_text(rng, kind, names)
    if not LONG_LINES[mode](kind):
        text = text[:20] if kind == "name" else text[:36]
    return text


def pick_text(rng, kind, names):
    """A typical answer, a refused one, a quoted one, a padded one or a
    random, sometimes long, text."""
    roll = rng.random()
    if kind == "name":
        pool = names
        base = rng.choice(pool)
    else:
        base = rng.choice(VALUES[kind])
    if roll < 0.60:
        return base
    if roll < 0.68:
        return base + "," + rng.choice(["", "x", " ", "1"])  # refused: Redo from start
    if roll < 0.76:
        inner = rng.choice([base, " " + base + " ", base + ",x", ""])
        return '"' + inner + rng.choice(['"', '"', '" ', '"x', ""])
    if roll < 0.82:
        return rng.choice(["  ", "\t", " \t "]) + base + rng.choice(["", "  ", "\t"])
    if roll < 0.90:
        return random_text(rng, rng.randint(1, 30))
    if roll < 0.95:
        return random_text(rng, rng.randint(40, 300))  # runs over rows; the line holds 255
    return base + rng.choice(["\x82", "\x94", "\xe1"])


def edit_line(keys):
    """The line left by the keys, as the program's line editor edits it."""
    text, caret = [], 0
    for k in keys:
        if k == "{bs}":
            if caret > 0:
                caret -= 1
                del text[caret]
        elif k == "{esc}":
            text, caret = [], 0
        elif k == "{home}":
            caret = 0
        elif k == "{end}":
            caret = len(text)
        elif k == "{left}":
            caret = max(0, caret - 1)
        elif k == "{right}":
            caret = min(len(text), caret + 1)
        elif k == "{del}":
            if caret < len(text):
                del text[caret]
        else:
            ch = "{" if k == "{{" else "\t" if k == "{tab}" else k
            if len(ch) == 1 and (ord(ch) >= 32 or ch == "\t") and len(text) < 255:
                text.insert(caret, ch)
                caret += 1
    return "".join(text)


def typing_keys(rng, target):
    """Keys that leave `target` as the line, with some editing on the way."""
    keys = []
    style = rng.random()
    if style < 0.55:
        keys = [key_of(c) for c in target]
    elif style < 0.70:  # typed wrong, erased with Esc
        keys = [key_of(c) for c in random_text(rng, rng.randint(1, 12))] + ["{esc}"]
        keys += [key_of(c) for c in target]
    elif style < 0.85:  # a slip put right with Backspace
        for c in target:
            if rng.random() < 0.15:
                keys += [key_of(rng.choice(FILLER)), "{bs}"]
            keys.append(key_of(c))
    else:  # typed in two halves, the second at the start (Home), then End
        cut = rng.randint(0, len(target))
        keys = [key_of(c) for c in target[cut:]] + ["{home}"] + [key_of(c) for c in target[:cut]]
        keys += rng.choice([["{end}"], ["{left}", "{right}", "{end}"], ["{del}"], []])
    if rng.random() < 0.1:  # stray moves and deletes anywhere
        for _ in range(rng.randint(1, 4)):
            keys.insert(rng.randint(0, len(keys)), rng.choice(EDIT_KEYS + ["{up}", "{f1}"]))
    return keys


PLAIN_ANSWER = {"month": "5", "day": "12", "rating": "3"}


def answer(rng, kind, names, mode="all"):
    """Keys answering one field until the program accepts the answer."""
    keys = []
    for attempt in range(8):
        target = final_text(rng, kind, names, mode)
        if attempt >= 2:  # after a refusal or two, a plain valid answer
            target = PLAIN_ANSWER.get(kind, target)
        line_keys = typing_keys(rng, target)
        keys += line_keys + ["\n"]
        item = split_item(edit_line(line_keys))
        if item is not None and accepted(kind, item):
            return keys
    return keys + [PLAIN_ANSWER.get(kind, "1"), "\n"]


# ------------------------------------------------------------- recordings

def clock_file(rng):
    """A clock-time recording, with some malformed lines."""
    n = rng.choice([0, 1, 2, 3, 5, 60, 101, 102, 150, 400, 2000])
    h = rng.uniform(0, 23)
    step = rng.choice([1, 10, 30, 60, 600]) / 3600.0
    lines = []
    neg = rng.random() < 0.1
    zero = rng.random() < 0.05
    for i in range(n):
        t = (h + i * step) % 24 if rng.random() < 0.98 else rng.uniform(0, 24)
        hh, mm = int(t), int((t % 1) * 60)
        ss = int(((t * 60) % 1) * 60)
        level = 0.0 if zero else rng.uniform(-3 if neg else 0, 5) * rng.choice([1, 1, 1, 10, 0.01])
        line = "%02d:%02d:%02d   %.3f" % (hh, mm, ss, level)
        r = rng.random()
        if r < 0.03:
            line = ""
        elif r < 0.05:
            line = "%d:%d:%d %g" % (hh, mm, ss, level)
        elif r < 0.07:
            line = "  " + line + "  "
        elif r < 0.08:
            line = line.replace("   ", "\t")
        elif r < 0.09:
            line = line[:rng.randint(0, len(line))]
        elif r < 0.10:
            line = line + " " + str(rng.randint(0, 9))
        elif r < 0.11:
            line = "xx:yy:zz   abc"
        lines.append(line)
    if n == 0:
        lines = ["12:00:00   2.5"]
    ends = rng.choice(["\r\n"] * 8 + ["\n", "\r"])
    data = ends.join(lines)
    if rng.random() < 0.7:
        data += ends
    return data


def pair_file(rng):
    """A number-pair recording, with odd separators and endings."""
    n = rng.choice([0, 1, 2, 3, 5, 60, 101, 102, 150, 400, 2000])
    t0 = rng.uniform(0, 23)
    step = rng.choice([0.001, 0.003, 0.01, 0.1])
    neg = rng.random() < 0.1
    fields = []
    for i in range(n):
        t = t0 + i * step if rng.random() < 0.98 else rng.uniform(-1, 25)
        level = rng.uniform(-2 if neg else 0, 5)
        fields += ["%.5f" % t, "%.3f" % level]
    if rng.random() < 0.2:
        fields.append("%.2f" % rng.uniform(0, 24))  # a time without a level
    if rng.random() < 0.1:
        fields = ["Time", "Level"] + fields
    out = []
    i = 0
    while i < len(fields):
        r = rng.random()
        per_line = 2 if r < 0.8 else rng.choice([1, 3, 4])
        chunk = fields[i:i + per_line]
        i += per_line
        sep = rng.choice([" ", " ", ",", "  ", " , ", ",,", "\t"]) if rng.random() < 0.3 else " "
        out.append(sep.join(chunk))
    ends = rng.choice(["\r\n"] * 8 + ["\n", "\r"])
    data = ends.join(out)
    r = rng.random()
    if r < 0.6:
        data += ends
    elif r < 0.7:
        data += ends + ends  # an empty last line
    elif r < 0.8:
        data += "   "
    return data


def mangle(rng, data):
    """Bytes of a recording, now and then with NULs, a Ctrl+Z or junk."""
    b = bytearray(data.encode("latin-1"))
    r = rng.random()
    if r < 0.05 and b:
        for _ in range(rng.randint(1, 5)):
            b.insert(rng.randint(0, len(b)), 0)
    elif r < 0.10 and b:
        b[rng.randint(0, len(b) - 1):] = b"\x1a" + bytes(b[rng.randint(0, len(b) - 1):][:20])
    elif r < 0.13:
        b = bytearray(b"\x1a") + b
    elif r < 0.16 and b:
        for _ in range(rng.randint(1, 5)):
            b[rng.randint(0, len(b) - 1)] = rng.randint(1, 255)
    return bytes(b)


def recordings(rng, examples):
    """The scratch folder's files, and the names a user might type."""
    files = {}
    names = []
    for i in range(rng.randint(1, 4)):
        name = rng.choice(["r%d.txt" % i, "rec%d" % i, "R%d.DAT" % i, "day %d.txt" % i])
        data = clock_file(rng) if rng.random() < 0.5 else pair_file(rng)
        files[name] = mangle(rng, data)
        names.append(name)
    if rng.random() < 0.3:
        files["empty.txt"] = b""
        names.append("empty.txt")
    if rng.random() < 0.2:
        files["sub"] = None
        files["sub/in.txt"] = mangle(rng, clock_file(rng))
        names += ["sub", "sub/in.txt", "./sub/in.txt"]
    if rng.random() < 0.15:  # a long recording: beyond the table's 8001 samples
        files["long.txt"] = ("\r\n".join("%.5f %.3f" % (i * 0.0025, 1 + (i % 97) / 50.0)
                                         for i in range(rng.choice([8000, 8001, 8002, 9000])))
                             + "\r\n").encode()
        names.append("long.txt")
    for ex in examples:
        names += [ex, ex, ex]
    names += ["missing.txt", "", "nosuchdir/x.txt", "DAY-CLOCK.TXT", " " + rng.choice(names)]
    return files, names


def report_files(rng):
    """A report left by an earlier run, now and then ending in Ctrl+Z."""
    files = {}
    if rng.random() < 0.25:
        body = ("KESTA Sudden Ionospheric Disturbance Report\r\nObserver: AXX   01/98\r\n\r\n\r\n"
                "40   980101  1200 1219 1205                 1-    3XX24              AXX  \r\n"
                "\r\n-- end report --\r\n")
        tail = rng.choice(["", "\x1a", "\x1a" + "z" * 40, "abc\x1adef", "\x1a" * 3])
        files[rng.choice(["AXXNXX.dat", "A12NXX.dat", "AXXN12.dat"])] = (body + tail).encode()
    if rng.random() < 0.05:
        files["AXXNXX.dat"] = None  # a folder where the report should go
    return files


# ------------------------------------------------------------- the script

def command(rng, names, mode="all"):
    """One command with its answers, arrow presses, or a key without a command."""
    r = rng.random()
    if r < 0.20:
        return [rng.choice(["{left}", "{right}"]) for _ in range(rng.randint(1, 30))]
    if r < 0.25:
        return [rng.choice(["{up}", "{down}"])]
    if r < 0.30:
        return [rng.choice(IDLE_KEYS)]
    if r < 0.33:  # any other key without a command
        if rng.random() < 0.5:
            return ["{x:%d}" % rng.choice(FREE_CODES)]
        return [key_of(chr(rng.choice(FREE_BYTES)))]
    letter = rng.choice("osfymdbbeepprrrq" if mode == "upper" else "osfymdnnnbbeepprrrhhq")
    key = letter
    u = rng.random()
    if u < 0.3:
        key = letter.upper()
    elif u < 0.38:
        key = COMMAND_TWINS[letter]
    if letter == "q":
        return [key]
    if letter == "h":
        return [key, rng.choice(["x", "{left}", "{f1}", "\n", "h", "q", "{x:113}", " "])]
    kinds = {"o": ["observer"], "s": ["station", "frequency"], "f": ["frequency", "station"],
             "y": ["year"], "m": ["month"], "d": ["day"], "n": ["name"], "b": ["time"],
             "e": ["time"], "p": ["time"], "r": ["rating"]}[letter]
    keys = [key]
    for kind in kinds:
        keys += answer(rng, kind, names, mode)
    return keys


def event(rng, names, mode="all"):
    """B, E, P and R in some order, so that entries get written."""
    keys = []
    for letter in rng.sample("bep", 3) + ["r"]:
        keys += [letter if rng.random() < 0.7 else letter.upper()]
        keys += answer(rng, "rating" if letter == "r" else "time", names, mode)
    return keys


MODES = ("short", "low", "upper", "all")


def generate(seed, mode="all", examples=("day-clock.txt", "day-pairs.txt")):
    """The keys and files of one script; `examples` are names of recordings
    the caller copies into the scratch folder."""
    rng = random.Random(seed)
    files, names = recordings(rng, examples)
    files.update(report_files(rng))
    keys = []
    start_mode = "start" if mode == "upper" else mode
    for kind in ["observer", "station", "frequency", "year", "month", "day"]:
        keys += answer(rng, kind, names, start_mode)
    if rng.random() < (1.0 if mode == "upper" else 0.7):
        keys += ["n"] + answer(rng, "name", names, start_mode)
    for _ in range(rng.randint(0, 25)):
        keys += event(rng, names, mode) if rng.random() < 0.2 else command(rng, names, mode)
    if rng.random() < 0.6:  # otherwise the script runs out, as when the window is closed
        keys.append(rng.choice(["q", "Q", "{x:113}"]))
    return keys, files


assert not any(k in EXTENSION_LETTERS for k in IDLE_KEYS)
assert not any(int(t[3:-1]) in EXTENSION_CODES
               for t in IDLE_KEYS + list(COMMAND_TWINS.values()) if t.startswith("{x:"))
