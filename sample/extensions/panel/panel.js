// The sample panel. It tells the host what it does through events of its own, named com.vantrell.sample.*, so the host
// can follow along: "ready" once it has started, then an answer to each request that the host sends.

var SAMPLE = "com.vantrell.sample.";

function tell(what, data) { vantrell.dispatchEvent(SAMPLE + what, data); }

function onHost(request, handle) { vantrell.addEventListener(SAMPLE + request, handle); }

// The host's script engine evaluates whatever the host asks for, and the panel passes the answer back.
onHost("evaluate", function (event) {
  vantrell.evalScript(event.data, function (result) {
    print("Evaluated by the host: " + result);
    tell("evaluated", result);
  });
});

onHost("greeting", function (event) {
  print("The host says: " + event.data);
  tell("greeted", "Heard: " + event.data);
});

// Signs in with the identity library that the host ships: the first account that it knows, with a made-up client. A
// request that lacks any of these fields is not made. The token itself never leaves the panel.
var signIn = {clientId: "vantrell-sample", clientSecret: "not-a-secret", serviceAccountGuid: "", scope: "openid"};
var account = null;

onHost("signIn", function () {
  signIn.olkRef = vantrell.invokeSync("olkConnect", {});
  account = JSON.parse(vantrell.invokeSync("olkFetchAccounts", signIn)).accounts[0];
  signIn.userAccountGuid = account.guid;
  vantrell.invokeSync("olkFetchAccessToken", signIn);
});

// The token comes later, in an event.
vantrell.addEventListener("com.corlo.tovi.events.internal.olk.FetchAccessToken", function (event) {
  var name = event.data.access_token && account ? account.name : "";
  print(name ? "Signed in as " + name : "Sign-in failed");
  tell("signedIn", name);
});

var environment = JSON.parse(vantrell.invokeSync("getHostEnvironment"));
print("Hosted by " + environment.appName + " " + environment.appVersion + ", locale " + environment.appLocale);
vantrell.evalScript("hostTitle()", function (title) { print("The host's window: " + title); });
tell("ready", environment.appName);
