#include "commands/script_commands.h"

#include "commands/command_fixture.h"

namespace tovi::commands {
namespace {

using namespace test;
using namespace testing;
using namespace std::string_literals;

using ScriptStrings = PooledTest;

TEST_F(ScriptStrings, AParameterNeverEndsItsStringLiteral) {
  const std::pair<const char*, const char*> kCases[] = {
      {"", ""},
      {R"(it's "x")", R"(it\'s "x")"},
      {R"(C:\dir\\file\n)", R"(C:\dir\\file\n)"},
      {R"(\');evil();//)", R"(\\\');evil();//)"},
      {R"(\\')", R"(\\\')"},
      {R"(\\\'\')", R"(\\\\\'\\\')"},
      {R"(C:\)", R"(C:\\)"},
      {R"(C:\\)", R"(C:\\)"},
      {"a\r\nb\u2028c\u2029", R"(a\r\nb\u2028c\u2029)"},
      {"a\\\n", R"(a\\\n)"},
      {"\\\r\n'", R"(\\\r\n\')"},
      {"\\\\\u2028", R"(\\\u2028)"},
  };
  for (const auto& [text, escaped] : kCases) EXPECT_EQ(Text(EscapeScriptString(Str(text))), escaped);
}

class ScriptCommands : public CommandFixture {
 protected:
  ExtensionRecord& AddScripted(const std::string& id, std::string_view bytes = "file") {
    ExtensionRecord& record = AddRecord(id);
    record.scriptPath = m_host.folder.Write(id + "/main.jsx", bytes);
    return record;
  }

  std::string Evaluate(const char* id, const char* script) {
    return Text(Run<CmdEvalRawScriptImpl>(Str(id), Str(script), "1"_s)->GetResult());
  }
};

TEST_F(ScriptCommands, CallsAFunctionWithQuotedStringsAndBareValues) {
  AddRecord("a", VantrellExtensionPlayerType_Bvk);
  const auto call = [&](IVCList* list) { return Text(Run<CmdEvalScriptImpl>("a"_s, "f"_s, list)->GetResult()); };

  EXPECT_EQ(call(List::Of({"a'b"_s, ""_s, Int::ValueOf(5), Bool::True()})), R"(f('a\'b', '', 5, true))");
  EXPECT_EQ(call(List::Of({})), "f()");
  EXPECT_THAT(m_host.AllocateEvalScriptEngine.calls, ElementsAre("a_Engine_Id"));
  EXPECT_THAT(m_host.AddScriptEngineIncludeSearchPath.calls, IsEmpty());
}

TEST_F(ScriptCommands, NameTheMissingInputBeforeTheyLookForTheExtension) {
  IVCString *id = Str("nowhere"), *null = nullptr;
  IVCList* list = List::Of({});
  for (const auto& [run, message] : std::initializer_list<std::pair<std::function<void()>, const char*>>{
           {Running<CmdEvalScriptImpl>(null, id, list), "EvalScript: m_extensionId may not be NULL"},
           {Running<CmdEvalScriptImpl>(id, null, list), "EvalScript: m_functionName may not be NULL"},
           {Running<CmdEvalScriptImpl>(id, id, static_cast<IVCList*>(nullptr)),
            "EvalScript: m_parameterList may not be NULL"},
           {Running<CmdEvalRawScriptImpl>(null, id, id), "EvalRawScript: m_extensionId may not be NULL"},
           {Running<CmdEvalRawScriptImpl>(id, null, id), "EvalRawScript: m_rawScript may not be NULL"},
           {Running<CmdEvalRawScriptImpl>(id, id, null), "EvalRawScript: m_internalID may not be NULL"},
           {[=] { RunChecked<CmdEvalRawScriptImpl>(nullptr, id, id, id); }, "EvalRawScript: context may not be NULL"}})
    EXPECT_THAT(run, Fails(VantrellErrorCode_invalidParam, message));
  EXPECT_THAT(m_host.AllocateEvalScriptEngine.calls, IsEmpty());
}

TEST_F(ScriptCommands, PreparesTheEngineOnce) {
  m_host.AllocateEvalScriptEngineType.Answer(VantrellErrorCode_engineRefcountIncreased);
  AddScripted("a");

  EXPECT_EQ(Evaluate("a", "one"), "one");
  EXPECT_EQ(Evaluate("a", "tw\u00F6"), "tw\u00F6");

  EXPECT_THAT(m_host.AllocateEvalScriptEngineType.calls, ElementsAre("a_Engine_Id, 2"));
  EXPECT_THAT(m_host.AddScriptEngineIncludeSearchPath.calls, ElementsAre("a_Engine_Id, " + m_host.folder.Path("a")));
  EXPECT_THAT(m_host.EvalScript.calls, ElementsAre(EndsWith("file"), EndsWith("one"), EndsWith("tw\u00F6")));
}

TEST_F(ScriptCommands, DecodesTheScriptFileByItsByteOrderMark) {
  for (const std::string& bytes :
       {"x\xC3\xA9"s, "\xEF\xBB\xBFx\xC3\xA9"s, "\xFF\xFEx\0\xE9\0"s, "\xFE\xFF\0x\0\xE9"s}) {
    m_host.EvalScript.calls.clear();
    AddScripted("a", bytes);
    Evaluate("a", "script");
    EXPECT_THAT(m_host.EvalScript.calls, ElementsAre(EndsWith("x\u00E9"), _));
    Get<IAppServices>()->RemoveExtension("a");
  }
}

TEST_F(ScriptCommands, ReportsEachFailedStepAndTriesItAgain) {
  const auto evaluate = [&] { Evaluate("a", "script"); };
  EXPECT_THAT(evaluate, Fails(22, "EvalRawScript: Extension not found: a"));
  AddRecord("a").scriptPath = m_host.folder.Path("main.jsx");

  m_host.AllocateEvalScriptEngineType.Answer(7);
  EXPECT_THAT(evaluate, Fails(27, "EvalRawScript: Failed to allocate scripting engine <a_Engine_Id>"));
  m_host.AllocateEvalScriptEngineType.Answer(0);
  m_host.AddScriptEngineIncludeSearchPath.Answer(77);
  EXPECT_THAT(evaluate, Fails(77, StartsWith("EvalRawScript: Failed to add search include path")));
  m_host.AddScriptEngineIncludeSearchPath.Answer(48);
  EXPECT_THAT(evaluate, Fails(26, HasSubstr("script file for scripting engine <a_Engine_Id> (")));
  m_host.folder.Write("main.jsx", "file");
  m_host.EvalScript.Answer(9);
  EXPECT_THAT(evaluate, Fails(26, EndsWith("script file for scripting engine <a_Engine_Id>")));
  m_host.EvalScript = [](const char*, const char* script, const char**) { return script == "file"s ? 0 : 99; };
  EXPECT_THAT(evaluate, Fails(99, "EvalRawScript: Failed to evaluate script for engine <a_Engine_Id>"));
  m_host.EvalScript.Answer(0);

  EXPECT_EQ(Evaluate("a", "script"), "");
  EXPECT_THAT(m_host.AllocateEvalScriptEngineType.calls, SizeIs(2));
  EXPECT_THAT(m_host.AddScriptEngineIncludeSearchPath.calls, SizeIs(2));
}

TEST_F(ScriptCommands, RefusesAFunctionCallFromInsideAnother) {
  AddRecord("a");
  const auto call = Running<CmdEvalScriptImpl>("a"_s, "f"_s, List::Of({}));
  m_host.EvalScript = [&](const char*, const char*, const char**) {
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THAT(call, Fails(25, "EvalScript: Script already running"));
    return 9;
  };
  EXPECT_THAT(call, Fails(9, _));

  m_host.EvalScript.Answer(0);
  EXPECT_NO_THROW(call());
}

TEST_F(ScriptCommands, SurvivesAHostThatRemovesTheExtensionMeanwhile) {
  AddScripted("a");
  m_host.AllocateEvalScriptEngineType = [&](const char*, VantrellExtensionPlayerType) {
    Get<IAppServices>()->RemoveExtension("a");
    return 0;
  };
  EXPECT_THAT([&] { Evaluate("a", "script"); }, Fails(22, _));
}

}  // namespace
}  // namespace tovi::commands
