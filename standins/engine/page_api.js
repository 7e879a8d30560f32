// What a page is given. This runs before the page's own scripts; the functions named native... are the engine's.

// Shows a line in the panel.
function print(line) { nativePrint(String(line)); }

// JScript has neither of these.
Array.prototype.map = function (convert) {
  var results = [];
  for (var i = 0; i < this.length; ++i) results.push(convert(this[i], i));
  return results;
};
Array.prototype.forEach = function (visit) { this.map(visit); };

var engine = {
  // The fields of the engine's command line.
  commandLine: [],

  // Calls a procedure of engine_rpc.idl by name, with this panel's engine id in front of the further arguments.
  // Returns its out parameter as a text, or null. Throws when the call fails.
  call: function (procedure) {
    return engine.callAs.apply(null, [engine.id, procedure].concat(Array.prototype.slice.call(arguments, 1)));
  },

  // The same under any engine id.
  callAs: function (engineId, procedure) {
    var texts = [JSON.stringify(procedure), JSON.stringify(engineId)];
    for (var i = 2; i < arguments.length; ++i) texts.push("arguments[" + i + "]");
    return eval("nativeCall(" + texts.join() + ")");
  },

  // The clock of the calls to the library, in microseconds and without the scripts that make them: how long the latest
  // call took until it returned, and how long from its start until the next text from the library arrived (0 if none
  // has yet).
  lastCallMicroseconds: function () { return Number(nativeLastCallMicroseconds()); },
  lastTextMicroseconds: function () { return Number(nativeLastTextMicroseconds()); },

  // Functions by callback id. A text "id&&&payload" from the library is answered by callbacks[id](payload).
  callbacks: {},

  // A page may set this to a function (message, wParam, lParam) that hears the window messages relayed to the engine.
  onwindowmessage: null
};

while (nativeField(engine.commandLine.length) !== null) engine.commandLine.push(nativeField(engine.commandLine.length));
engine.id = engine.commandLine[2];

var vantrell = (function () {
  var lastId = 0;
  var listeners = [];

  function text(parameters) {
    return typeof parameters == "object" ? JSON.stringify(parameters) : parameters === undefined ? "" : parameters;
  }

  function succeeded(answer) { return Boolean(answer) && JSON.parse(answer).result; }

  // Calls a script function of the library and returns its answer, a text or null. An object is passed as JSON.
  function invokeSync(name, parameters) { return nativeCall("RpcInvokeSync", engine.id, name, text(parameters)); }

  // The same for the functions whose replies come later, to engine.callbacks[callbackId].
  function invokeAsync(name, parameters, callbackId) {
    return nativeCall("RpcInvokeAsync", engine.id, name, text(parameters), callbackId);
  }

  function listen(functionName, type, listener, decode) {
    var id = ++lastId;
    if (!succeeded(invokeAsync(functionName, {type: type}, id))) return false;
    listeners.push({id: id, type: type, listener: listener});
    engine.callbacks[id] = function (payload) { listener(decode(JSON.parse(payload))); };
    return true;
  }

  function stopListening(functionName, type, listener) {
    for (var i = 0; i < listeners.length; ++i) {
      if (listeners[i].type != type || listeners[i].listener != listener) continue;
      var id = listeners.splice(i, 1)[0].id;
      delete engine.callbacks[id];
      return succeeded(invokeAsync(functionName, {type: type}, id));
    }
    return false;
  }

  // Sign-in results, which alone have a number as their scope, carry their data as it is.
  function decodeEvent(event) {
    if (typeof event.scope == "string") event.data = nativeDecodeBase64(event.data);
    return event;
  }

  function decodeMessage(message) {
    message.data = nativeDecodeBase64(/<payload>([^<]*)/.exec(message.data)[1]);
    return message;
  }

  return {
    invokeSync: invokeSync,
    invokeAsync: invokeAsync,

    // Has the host evaluate a script. The callback gets the result's text.
    evalScript: function (script, callback) {
      var id = ++lastId;
      engine.callbacks[id] = function (result) {
        delete engine.callbacks[id];
        if (callback) callback(result);
      };
      invokeAsync("evalScript", {script: script}, id);
    },

    // These answer whether they succeeded. A listener gets the event or the message with its data decoded.
    dispatchEvent: function (type, data) {
      var event = {type: type, scope: "APPLICATION", appId: engine.commandLine[4], extensionId: engine.commandLine[6]};
      event.data = data;
      return succeeded(invokeSync("dispatchEvent", {event: event}));
    },
    addEventListener: function (type, listener) { return listen("addEventListener", type, listener, decodeEvent); },
    removeEventListener: function (type, listener) { return stopListening("removeEventListener", type, listener); },
    addMessageListener: function (type, listener) {
      return listen("borvixAddMessageListener", type, listener, decodeMessage);
    },
    removeMessageListener: function (type, listener) {
      return stopListening("borvixRemoveMessageListener", type, listener);
    }
  };
})();

var timers = {lastId: 0};

function setTimeout(callback, delay) {
  timers[++timers.lastId] = {callback: callback, delay: delay | 0};
  nativeStartTimer(timers.lastId, delay | 0);
  return timers.lastId;
}

function setInterval(callback, delay) {
  var id = setTimeout(callback, delay);
  timers[id].repeats = true;
  return id;
}

function clearTimeout(id) { delete timers[id]; }
var clearInterval = clearTimeout;

function onNativeTimer(id) {
  var timer = timers[id];
  if (!timer) return;
  if (timer.repeats) nativeStartTimer(id, timer.delay);
  else delete timers[id];
  timer.callback();
}

function onNativeText(text) {
  var end = text.indexOf("&&&");
  var callback = end >= 0 && engine.callbacks[text.substring(0, end)];
  if (callback) callback(text.substring(end + 3));
}

function onNativeMessage(message, wParam, lParam) {
  if (engine.onwindowmessage) engine.onwindowmessage(Number(message), Number(wParam), Number(lParam));
}
