#include "runtime/runtime.h"

#include "core/events/jobs.h"
#include "runtime/panel_list.h"
#include "support/fake_host.h"
#include "support/foundation_support.h"

namespace test {
namespace {

using namespace testing;
using namespace tovi;

// For states that a host cannot bring about by itself.
class Runtime : public PooledTest {
 protected:
  FakeHost m_host;
  const VCPtr<IVantrell> m_runtime = tovi::internal::CreateRuntime(&m_host.data, &m_host.skin, false, {});
};

TEST_F(Runtime, HandsOutASnapshotOfTheJobsWithoutNullTexts) {
  IJobManager& manager = *m_runtime->Services().Get<IJobManager>();
  manager.AddJob("a", New<job::Job>("me"_s, "1"_s, Str("\u00dcbertragen"), "four"_s, "five"_s));
  manager.AddJob("a", New<job::Job>("you"_s, "2"_s, "Saving"_s, nullptr, nullptr));

  VantrellJobInfo** jobs = nullptr;
  m_runtime->GetJobs(&jobs);
  manager.RemoveJob("1"_s);

  EXPECT_THAT(*jobs[0], FieldsAre(StrEq("me"), StrEq("1"), StrEq("\u00dcbertragen"), StrEq("four"), StrEq("five")));
  EXPECT_THAT(*jobs[1], FieldsAre(StrEq("you"), StrEq("2"), StrEq("Saving"), StrEq(""), StrEq("")));
  EXPECT_EQ(jobs[2], nullptr);
  m_runtime->PurgeJobs(jobs);
}

TEST_F(Runtime, ALoadedPanelBlocksOnlyListsOfItsKindAndSurvivesTheOthers) {
  const std::string moviePath = m_host.folder.Write("A.bvk", ""), pagePath = m_host.folder.Write("p.htm", "");
  VantrellDervanePanelItem movie{}, unusable{};
  movie.path = moviePath.c_str();
  VantrellHtmlPanelItem page{};
  page.extensionData.mainUTF8Path = pagePath.c_str();
  page.extensionData.windowType = VantrellWindowType_Panel;
  const IAppServices& app = *m_runtime->GetAppServices();

  ASSERT_EQ(SetDervanePanelList(*m_runtime, nullptr, &movie), 0);
  ASSERT_EQ(SetDervanePanelList(*m_runtime, nullptr, &unusable), VantrellErrorCode_unexpectedValue);
  app.GetExtensionAt(0)->loaded = true;
  EXPECT_EQ(SetDervanePanelList(*m_runtime, nullptr, &movie), VantrellErrorCode_needToClosePreviousDervanePanels);
  ASSERT_EQ(SetHtmlPanelList(*m_runtime, nullptr, &page), 0);
  ASSERT_EQ(app.GetExtensionCount(), 2);
  app.GetExtensionAt(1)->loaded = true;
  EXPECT_EQ(SetHtmlPanelList(*m_runtime, nullptr, &page), VantrellErrorCode_needToClosePreviousHtmlPanels);

  EXPECT_THAT(m_host.UnregisterExtension.calls, IsEmpty());
}

}  // namespace
}  // namespace test
