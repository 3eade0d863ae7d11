// The headless preview: events, the state dump, the preludes and the host
// functions as an application's script sees them.
#include "velmar/preview.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace velmar {
namespace {

using nlohmann::json;

// One form F with a label, an entry and a hidden text area, and the script.
std::unique_ptr<Preview> Make(const std::string& script, std::string* err = nullptr,
                              int64_t max_steps = kPreviewMaxSteps) {
  // Label1 and S1 carry a starting value, Entry1 and Out don't; the dumps below depend on that
  // difference.
  auto app = DecodeApp(R"({"forms":[{"name":"F","controls":[
      {"type":"Label","name":"Label1","text":"hi","width":120},
      {"type":"Entry","name":"Entry1"},
      {"type":"Slider","name":"S1","value":50},
      {"type":"TextArea","name":"Out","hidden":true}]}]})");
  EXPECT_TRUE(app.ok());
  App a = app.take_value();
  a.code = script;
  EXPECT_TRUE(a.Validate().ok());
  // Starting the preview runs the script's top level, so a script can fail here before any event.
  // That case hands the report to `err` and returns null, and unlike a document that fails to
  // decode it is not a test failure by itself.
  auto p = Preview::New(a, max_steps);
  if (p.is_error()) {
    if (err) *err = p.error().text();
    return nullptr;
  }
  return p.take_value();
}

// Mind the order: this helper takes the arguments before the values, while Preview::Fire takes the
// values first. An empty `args` calls the handler without arguments.
json Fire(Preview& p, const std::string& handler, const std::string& args = "", const std::string& vals = "{}") {
  return json::parse(p.Fire(handler, vals, args));
}

// Pins the whole dump as text, so the order of the keys and the spacing count too. "vals" lists
// only the controls that have a value, with S1's number as the text "50", and "timers" and "popup"
// are absent when the event caused none.
TEST(Preview, QuietEventDump) {
  auto p = Make("def Nothing():\n    pass\n");
  ASSERT_TRUE(p);
  std::string dump = p->Fire("Nothing", "{}", "[]");
  EXPECT_EQ(dump,
            "{\"error\":\"\",\"props\":{"
            "\"Entry1\":{\"en\":true,\"vi\":true,\"bg\":\"\",\"fg\":\"\",\"fs\":0,\"fb\":false,\"iv\":0,\"x\":0,\"y\":0,\"w\":120,\"h\":32,\"er\":\"\"},"
            "\"Label1\":{\"en\":true,\"vi\":true,\"bg\":\"\",\"fg\":\"\",\"fs\":0,\"fb\":false,\"iv\":0,\"x\":0,\"y\":0,\"w\":120,\"h\":32,\"er\":\"\"},"
            "\"Out\":{\"en\":true,\"vi\":false,\"bg\":\"\",\"fg\":\"\",\"fs\":0,\"fb\":false,\"iv\":0,\"x\":0,\"y\":0,\"w\":120,\"h\":32,\"er\":\"\"},"
            "\"S1\":{\"en\":true,\"vi\":true,\"bg\":\"\",\"fg\":\"\",\"fs\":0,\"fb\":false,\"iv\":0,\"x\":0,\"y\":0,\"w\":120,\"h\":32,\"er\":\"\"}},"
            "\"stdout\":\"\",\"vals\":{\"Label1\":\"hi\",\"S1\":\"50\"}}");
}

// The limit counts the statements of one call; 0 (the workbook server's
// setting) never stops a long call.
TEST(Preview, StepLimitPerCallAndNone) {
  const std::string script = "def Spin(n):\n    for i in range(int(n)):\n        pass\n";
  auto limited = Make(script, nullptr, 1000);
  ASSERT_TRUE(limited);
  // 500 rounds of the loop fit into 1000 statements and 5000 don't. The second call is stopped
  // with an error that names the limit.
  EXPECT_EQ(Fire(*limited, "Spin", "[500]")["error"], "");
  EXPECT_NE(Fire(*limited, "Spin", "[5000]")["error"].get<std::string>().find("execution step limit (1000) exceeded"),
            std::string::npos);
  auto unlimited = Make(script, nullptr, 0);
  ASSERT_TRUE(unlimited);
  EXPECT_EQ(Fire(*unlimited, "Spin", "[200000]")["error"], "");
}

TEST(Preview, OutputTimersAndPopupsPerEvent) {
  auto p = Make("print('start')\n"
                "after(10, 'tick')\n"
                "def Hi():\n    print('hi')\n"
                "def Pop():\n    PopupMenu('File')\n    PopupMenu('Edit')\n"
                "def Timers():\n    every(0.5, lambda: 1)\n    cancel(2.9)\n");
  ASSERT_TRUE(p);
  // The top level's print belongs to no event and is gone, but the timer it set is delivered with
  // the first event, since the host has to learn of it.
  json d = Fire(*p, "Hi");
  EXPECT_EQ(d["stdout"], "hi\n");
  EXPECT_EQ(d["timers"], json::parse(R"([{"fn":"tick","id":1,"ms":10,"rep":false}])"));
  // Timers and popups are handed out once: this dump holds the popups in the order of the calls
  // and no longer mentions the timer.
  d = Fire(*p, "Pop");
  EXPECT_EQ(d["stdout"], "");
  EXPECT_EQ(d["popup"], json::parse(R"(["File","Edit"])"));
  EXPECT_FALSE(d.contains("timers"));
  d = Fire(*p, "Timers");
  EXPECT_FALSE(d.contains("popup"));
  // The handle is 2 because the start-up timer took 1. A function without a usable name is
  // registered under a generated one. cancel(2.9) drops the fraction and stops handle 2, and the
  // start and the stop are both listed, in the order they happened.
  EXPECT_EQ(d["timers"], json::parse(R"([{"fn":"_kr_timer_cb1","id":2,"ms":0.5,"rep":true},{"id":2,"stop":true}])"));
}

// The host's direct call answers with the function's text; what it printed,
// its popups and its timers must not surface in the next event's dump.
TEST(Preview, CallTextAnswersAndLeavesNoTrace) {
  auto p = Make("def Echo(a, b):\n    print('x')\n    PopupMenu('File')\n    after(10, 'tick')\n"
                "    return a + '|' + b\n"
                "def Num():\n    return 5\n"
                "def Boom():\n    return 1 / 0\n"
                "def Nothing():\n    pass\n");
  ASSERT_TRUE(p);
  // The quote, the "<" and the é must come through unchanged in both directions, so the text may
  // not pick up any escaping on the way.
  auto echo = p->CallText("Echo", {"a\"<", "\u00e9"});
  ASSERT_TRUE(echo.ok()) << echo.error().text();
  EXPECT_EQ(echo.value(), "a\"<|\u00e9");
  json d = Fire(*p, "Nothing");
  EXPECT_EQ(d["stdout"], "");
  EXPECT_FALSE(d.contains("popup"));
  EXPECT_FALSE(d.contains("timers"));

  // A result that isn't a string is refused, not converted, so the number 5 gives an error. For a
  // function that doesn't exist, the test only asks that the message contains its name.
  const std::pair<const char*, const char*> failures[] = {
      {"Num", "Num did not answer with a text"},
      {"Boom", "ZeroDivisionError: division by zero"},
      {"Absent", "Absent"},
  };
  for (const auto& [function, part] : failures) {
    auto r = p->CallText(function, {});
    ASSERT_TRUE(r.is_error()) << function;
    EXPECT_NE(r.error().text().find(part), std::string::npos) << function << ": " << r.error().text();
  }
}

TEST(Preview, HandlerErrorsAndHints) {
  auto p = Make("def Button1_Click():\n    pass\n"
                "def Boom():\n    x = 1\n    return 1 / 0\n");
  ASSERT_TRUE(p);
  // The missing name is near Button1_Click, which suggests a typing error and is reported. "Zzz"
  // is near nothing, so firing it does nothing and gives no error.
  json d = Fire(*p, "Buton1_Click");
  EXPECT_EQ(d["error"].get<std::string>().rfind("AttributeError: no handler named 'Buton1_Click'", 0), 0u);
  EXPECT_EQ(Fire(*p, "Zzz")["error"], "");
  EXPECT_EQ(Fire(*p, "Boom")["error"],
            "Line 5:  return 1 / 0\nZeroDivisionError: division by zero (line 5)\n"
            "Hint: something was divided by zero. Check the denominator first: if d != 0: \u2026");
}

TEST(Preview, ValuesMergeAllOrNothing) {
  auto p = Make("def Read():\n    Out.text = Entry1.text + '|' + Label1.text\n");
  ASSERT_TRUE(p);
  // Values must be strings. The number 42 makes the whole set invalid, so Label1 keeps "hi"
  // although its own new value was fine.
  EXPECT_EQ(Fire(*p, "Read", "", R"({"vals":{"Entry1":42,"Label1":"x"}})")["vals"]["Out"], "|hi");
  // The key is matched without regard to case and unknown keys are passed over, so "42" arrives.
  EXPECT_EQ(Fire(*p, "Read", "", R"({"VALS":{"Entry1":"42"},"other":1})")["vals"]["Out"], "42|hi");
}

TEST(Preview, HostFunctionConversions) {
  // The names set here don't belong to any control of the form; they still get entries in the
  // dump, so the conversions can be read from it.
  auto p = Make("def Go(*args):\n"
                "    setText('McpOut', '{\"a\": \"<\\u00e9\\n\"}')\n"
                "    setText('T1', 3.0)\n"
                "    setValue('V1', 3.0)\n"
                "    setValue('V2', 2.50)\n"
                "    setValue('V3', True)\n"
                "    setValue('V4', '5')\n"
                "    setValue('V5', 1e21)\n"
                "    setChecked('C1', 1)\n"
                "    setChecked('C2', [])\n"
                "    setLeft('L', '10')\n"
                "    setWidth('W', float('inf'))\n"
                "    print(getValue('S1'), getValue('nothing'), getChecked('C1'), getEnabled('ghost'), getLeft('L'))\n"
                "    print(len(args), args)\n");
  ASSERT_TRUE(p);
  json d = Fire(*p, "Go", "[1, \"a\"]");
  EXPECT_EQ(d["error"], "");
  EXPECT_EQ(d["vals"]["McpOut"], "{\"a\": \"<\u00e9\n\"}");
  // setText keeps the script's own spelling, 3.0, while setValue writes the shortest number: 3.0
  // becomes "3" and 2.50 becomes "2.5". True counts as 1, a string counts as 0 even if it looks
  // like a number, and 1e21 is written with all its digits.
  EXPECT_EQ(d["vals"]["T1"], "3.0");
  EXPECT_EQ(d["vals"]["V1"], "3");
  EXPECT_EQ(d["vals"]["V2"], "2.5");
  EXPECT_EQ(d["vals"]["V3"], "1");
  EXPECT_EQ(d["vals"]["V4"], "0");
  EXPECT_EQ(d["vals"]["V5"], "1000000000000000000000");
  EXPECT_EQ(d["vals"]["C1"], "true");
  EXPECT_EQ(d["vals"]["C2"], "false");
  // A position given as text is taken as 0, like a text passed to setValue.
  EXPECT_EQ(d["props"]["L"]["x"], 0);
  // JSON has no infinity, so an infinite width is written as null.
  EXPECT_TRUE(d["props"]["W"]["w"].is_null());
  // Merely asking for the state of an unknown control is enough to give it an entry with the
  // defaults, here enabled.
  EXPECT_EQ(d["props"]["ghost"]["en"], true);
  EXPECT_EQ(d["stdout"], "50.0 0.0 True True 0.0\n2 (1, 'a')\n");
  // Arguments that aren't a JSON array are dropped, and the handler is called with none. The
  // search runs on the raw dump, so the line ends appear in it as \n escapes.
  EXPECT_NE(p->Fire("Go", "{}", "{}").find("\"stdout\":\"50.0 0.0 True True 0.0\\n0 ()\\n\""), std::string::npos);
}

TEST(Preview, Preludes) {
  // Guard sets a misspelt attribute, which the control refuses. Under sets one with a leading
  // underscore, which is accepted without an error.
  auto p = Make("def Guard():\n    Label1.txt = 'hi'\n"
                "def Under():\n    Label1._note = 1\n    Out.text = str(Label1.at(2)._name) + ' ' + str(state.get('k', 5))\n"
                "def Missing():\n    return state.count\n"
                "def Builder():\n    ui.label('Hi')\n    print(ui._vid())\n"
                "    ui.entry()\n    ui.textarea()\n    print([c['name'] for c in ui._c])\n"
                "def Bound():\n    Label1.text = bind(lambda: 'n=' + str(len(state.__dict__)))\n"
                "    Entry1.text = sync('name')\n"
                "def Count():\n    S1.count = 3\n    print(S1.count, type(S1.count).__name__)\n");
  ASSERT_TRUE(p);
  EXPECT_EQ(Fire(*p, "Guard")["error"],
            // raised inside the preludes: no line of the script to show
            "AttributeError: '_Control' object has no attribute 'txt'\nHint: did you mean .text?");
  // Row 2 of a control is named "Label1#2", and state.get answers with its default for a name that
  // isn't set.
  EXPECT_EQ(Fire(*p, "Under")["vals"]["Out"], "Label1#2 5");
  EXPECT_EQ(Fire(*p, "Missing")["error"].get<std::string>().rfind(
                "AttributeError: no state named 'count' \u2014 set it first with state.count = ...",
                0),
            0u);
  // The form is sized around its content with a margin of 16 on each side: 16 + 360 + 16 = 392
  // wide and 16 + 22 + 16 = 54 high. Entries and text areas share one counter, so the text area
  // becomes txt2.
  EXPECT_EQ(Fire(*p, "Builder")["stdout"], "form F \"Form\" 392x54\n    Label lbl1 \"Hi\" at 16,16 size 360x22\n['lbl1', 'txt1', 'txt2']\n");
  json d = Fire(*p, "Bound", "", R"({"vals":{"Entry1":"Ann"}})");
  // The bound text counts the names in state. It shows 1 although sync('name') comes after the
  // bind line in the handler.
  EXPECT_EQ(d["vals"]["Label1"], "n=1");
  d = Fire(*p, "Count");
  // A count set as an integer reads back as an integer, unlike getValue, which gives 50.0 for the
  // slider.
  EXPECT_EQ(d["stdout"], "3 int\n");
}

// Scripts that raise, print megabytes or recurse without end are reported
// in the dump, and the preview serves the next event.
TEST(Preview, BadScriptsDoNotStopTheNextEvent) {
  // The handlers are fired one after another on the same preview, and Fine comes last to show that
  // it still works after the failures.
  auto p = Make("def Raise():\n    raise KeyError('k')\n"
                "def Loud():\n    print('x' * (8 * 1024 * 1024))\n"
                "def Deep(n=0):\n    return Deep(n + 1)\n"
                "def Forever():\n    while True:\n        pass\n"
                "def Fine():\n    Out.text = 'ok'\n");
  ASSERT_TRUE(p);
  EXPECT_NE(Fire(*p, "Raise")["error"].get<std::string>().find("KeyError: 'k'"), std::string::npos);
  // The output must arrive whole: 8 MiB of x and the line end that print adds.
  EXPECT_EQ(Fire(*p, "Loud")["stdout"].get<std::string>().size(), 8u * 1024 * 1024 + 1);
  EXPECT_NE(Fire(*p, "Deep")["error"].get<std::string>().find("RecursionError"), std::string::npos);
  EXPECT_EQ(Fire(*p, "Fine")["vals"]["Out"], "ok");
}

TEST(Preview, StartUpFailureIsAFriendlyReport) {
  std::string err;
  // The top level fails on its second line, so no preview is returned and the report arrives
  // through `err`. int() words its complaint differently from float(), yet the hint for an empty
  // text is the same.
  EXPECT_FALSE(Make("x = 1\ny = int('')\n", &err));
  EXPECT_EQ(err, "Line 2:  y = int('')\nValueError: invalid literal for int() with base 10: '' (line 2)\n"
                 "Hint: the text is empty \u2014 the user probably hasn't typed anything yet. Guard it: if Entry1.text: "
                 "\u2026 before converting.");
}

TEST(Preview, DesignStubsAndTimerErrors) {
  // Without a host to show a dialog, the functions answer at once with fixed values, so a script
  // can run through. Where a default is passed, such as to colorDialog, loadData or inputbox, that
  // same value comes back.
  auto p = Make("def Go():\n"
                "    print(choose(), confirm('q'), ideWindow(), getClipboardText(), repr(inputbox('p')), inputbox('p', None))\n"
                "    print(colorDialog(), colorDialog('#fff'), loadData() is None, readFile('/nonexistent/x'))\n"
                "    o = object()\n    print(loadData(o) is o, event_pending('x'), ui.confirm('q'), repr(ui.openFile()))\n"
                "def BadTimer():\n    every(0, 'tick')\n"
                "def BadCancel():\n    cancel('7')\n"
                "def Kw():\n    setText('a', v=1)\n");
  ASSERT_TRUE(p);
  json d = Fire(*p, "Go");
  EXPECT_EQ(d["error"], "");
  // The blank at the end of the second line is the separator that print puts before readFile's
  // result, which is an empty text for a path that doesn't exist.
  EXPECT_EQ(d["stdout"], "-2 True False None '' None\n#000000 #fff True \nTrue False True ''\n");
  // Zero is refused as an interval because the period must be positive. A handle must be a number,
  // so the text '7' is refused as well.
  EXPECT_NE(Fire(*p, "BadTimer")["error"].get<std::string>().find(
                "ValueError: every(ms, func): ms must be a positive number of milliseconds"),
            std::string::npos);
  EXPECT_NE(Fire(*p, "BadCancel")["error"].get<std::string>().find(
                "TypeError: cancel(handle): handle must be the value returned by every() or after()"),
            std::string::npos);
  EXPECT_NE(Fire(*p, "Kw")["error"].get<std::string>().find("TypeError: setText() takes no keyword arguments"),
            std::string::npos);
}

// The work runs inside the run_async call: its progress and its result are printed before the
// returned 0. progress(9), called outside any background work, prints nothing.
TEST(Preview, RunAsyncAndProgress) {
  auto p = Make("def work(a, b):\n    progress(a)\n    return a + b\n"
                "def done(v):\n    print('done', v)\n"
                "def tell(v):\n    print('progress', v)\n"
                "def fail():\n    raise ValueError('no')\n"
                "def Go():\n    print(run_async('work', [1, 2], 'done', 'tell'))\n    progress(9)\n"
                "    run_async(work, (1, 2), done)\n"
                "def Bad():\n    run_async('fail', [], 'done')\n");
  ASSERT_TRUE(p);
  json d = Fire(*p, "Go");
  // The arguments must be a list. The tuple (1, 2) is not unpacked, so work is called with nothing
  // and fails for want of both.
  EXPECT_NE(d["error"].get<std::string>().find("TypeError: work() missing 2 required positional arguments"),
            std::string::npos);
  EXPECT_EQ(d["stdout"], "progress 1\ndone 3\n0\n");
  // An error from the background function ends the event that started it and names that function
  // in front of the message.
  EXPECT_NE(Fire(*p, "Bad")["error"].get<std::string>().find("background fail: ValueError: no"), std::string::npos);
}

}  // namespace
}  // namespace velmar
