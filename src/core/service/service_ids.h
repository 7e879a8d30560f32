// The ids under which the services are registered, in the order of their registration.
#pragma once

namespace tovi {

inline constexpr char kServiceIdInfoDumper[] = "tovi::services::IInfoDumper";
inline constexpr char kServiceIdHostEnvironment[] = "tovi::services::environment::IHostEnvironment";
inline constexpr char kServiceIdBrowserStarts[] = "tovi::IBrowserStarts";
inline constexpr char kServiceIdStageManagerRegistry[] = "tovi.stagemanager.IStageManagerRegistry";
inline constexpr char kServiceIdJobManager[] = "tovi.job.IJobManager";
inline constexpr char kServiceIdEventFactory[] = "tovi.event.IEventFactory";
inline constexpr char kServiceIdPreferencesService[] = "tovi::services::vantrell::IPreferencesService";
inline constexpr char kServiceIdAsyncEventManager[] = "tovi::internal::IAsyncEventManager";
inline constexpr char kServiceIdBorvixService[] = "tovi::services::borvix::IBorvixService";
inline constexpr char kServiceIdProxyService[] = "tovi::services::vantrell::IProxyService";
inline constexpr char kServiceIdEventManager[] = "tovi.event.IEventManager";
inline constexpr char kServiceIdAppServices[] = "AppServices";
inline constexpr char kServiceIdApplicationCallbacks[] = "tovi.internal.IApplicationCallbacks";
inline constexpr char kServiceIdVerificationService[] = "tovi.services.vantrell.IVerificationService";
inline constexpr char kServiceIdHtmlService[] = "tovi::services::ui::html::IHtmlService";
inline constexpr char kServiceIdUIService[] = "tovi::services::ui::IUIService";
inline constexpr char kServiceIdLocalizationService[] = "tovi.services.vantrell.ILocalizationService";
inline constexpr char kServiceIdExtensionRegistry[] = "tovi.extension.IExtensionRegistry";
inline constexpr char kServiceIdExtensionCallCommandFactory[] =
    "tovi.services.extensioncalls.IExtensionCallCommandFactory";
inline constexpr char kServiceIdStageManagerController[] = "tovi.internal.IStageManagerController";
inline constexpr char kServiceIdDebugHandler[] = "tovi::services::debug::IDebugHandler";
inline constexpr char kServiceIdCompatibility[] = "tovi.services.vantrell.ICompatibility";
inline constexpr char kServiceIdExtensionHandler[] = "tovi::vantrell::application::IExtensionHandler";
inline constexpr char kServiceIdExtensionLoadService[] = "tovi.extension.IExtensionLoadService";
inline constexpr char kServiceIdOLKService[] = "tovi.services.vantrell.IOLKService";
inline constexpr char kServiceIdLumenoService[] = "tovi.services.vantrell.ILumenoService";

}  // namespace tovi
