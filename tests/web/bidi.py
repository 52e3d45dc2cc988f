"""A small WebDriver BiDi client: one WebSocket (python3-websocket, from Debian) to a browser's
remote agent, commands sent and their answers waited for, script values turned into Python's.
Events are not subscribed to, so every message that comes is an answer."""

import json

import websocket


class BidiError(Exception):
    """The browser refused a command, or a script in the page threw."""


def serialise(value) -> dict:
    """A Python value as a BiDi local value, for a script's arguments."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [serialise(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[str(k), serialise(v)] for k, v in value.items()]}
    raise TypeError(f"cannot hand {type(value).__name__} to a script")


_NUMBERS = {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"), "-Infinity": float("-inf")}


def deserialise(remote: dict):
    """A BiDi remote value as Python's: primitives, arrays and plain objects; anything else (an
    element, a function) as its type's name."""
    kind = remote["type"]
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        return _NUMBERS.get(remote["value"], remote["value"])
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind == "array":
        return [deserialise(v) for v in remote.get("value", [])]
    if kind == "object":
        return {(k if isinstance(k, str) else deserialise(k)): deserialise(v)
                for k, v in remote.get("value", [])}
    return kind


class Connection:
    def __init__(self, address: str, timeout: float):
        # The remote agent turns away a handshake that names an origin.
        self._socket = websocket.create_connection(address, timeout=timeout,
                                                   suppress_origin=True)
        self._last_id = 0

    def command(self, method: str, **params) -> dict:
        self._last_id += 1
        self._socket.send(json.dumps({"id": self._last_id, "method": method, "params": params}))
        while True:
            answer = json.loads(self._socket.recv())
            if answer.get("id") == self._last_id:
                break
        if answer.get("type") == "error":
            raise BidiError(f"{method}: {answer.get('error')}: {answer.get('message')}")
        return answer["result"]

    def call(self, context: str, function: str, args, await_promise: bool = False):
        """Calls a function declaration in the page with the arguments; its value."""
        result = self.command("script.callFunction", functionDeclaration=function,
                              arguments=[serialise(a) for a in args], awaitPromise=await_promise,
                              target={"context": context}, resultOwnership="none")
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise BidiError(f"the script threw: {details.get('text')}")
        return deserialise(result["result"])

    def close(self):
        self._socket.close()
