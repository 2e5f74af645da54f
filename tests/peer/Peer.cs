// The Mono side of the save-file peer test.
//   peer.exe print FILE        deserializes FILE with BinaryFormatter and prints the graph
//   peer.exe expect CASE       prints the named test car the same way, without serializing
//   peer.exe write CASE FILE   serializes the named test car into FILE with BinaryFormatter
// Printing is member by member, floats as their 32-bit hex bits, strings with every
// non-ASCII character as \uXXXX. The cases mirror tests/peer/cases/CASE.json.
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using BoltBuggies.Engine;

public static class Peer {
  static BinaryFormatter Formatter() {
    var formatter = new BinaryFormatter();
    var selector = new SurrogateSelector();
    var all = new StreamingContext(StreamingContextStates.All);
    selector.AddSurrogate(typeof(Vector3), all, new Vector3SerializationSurrogate());
    selector.AddSurrogate(typeof(Quaternion), all, new QuaternionSerializationSurrogate());
    formatter.SurrogateSelector = selector;
    return formatter;
  }

  static string Str(string s) {
    if (s == null) return "null";
    var b = new StringBuilder("\"");
    foreach (char c in s) {
      if (c >= 32 && c < 127 && c != '"' && c != '\\') b.Append(c);
      else b.AppendFormat("\\u{0:x4}", (int)c);
    }
    return b.Append('"').ToString();
  }

  static string Bits(float f) {
    return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8");
  }

  static string Vec(Vector3 v) { return Bits(v.x) + " " + Bits(v.y) + " " + Bits(v.z); }

  static void Item(TextWriter o, string path, CarItemData item) {
    if (item == null) { o.WriteLine(path + " = null"); return; }
    o.WriteLine(path + ".id = " + Str(item.id));
    o.WriteLine(path + ".localPosition = " + Vec(item.localPosition));
    o.WriteLine(path + ".globalPosition = " + Vec(item.globalPosition));
    if (item.screws == null) { o.WriteLine(path + ".screws = null"); return; }
    o.WriteLine(path + ".screws.Length = " + item.screws.Length);
    for (int i = 0; i < item.screws.Length; ++i) {
      ScrewData s = item.screws[i];
      o.WriteLine(path + ".screws[" + i + "]" + (s == null ? " = null" : ".isActive = " + s.isActive));
    }
  }

  static void Items(TextWriter o, string path, CarItemData[] items) {
    if (items == null) { o.WriteLine(path + " = null"); return; }
    o.WriteLine(path + ".Length = " + items.Length);
    for (int i = 0; i < items.Length; ++i) Item(o, path + "[" + i + "]", items[i]);
  }

  static void Print(TextWriter o, object root) {
    CarData car = root as CarData;
    if (car == null) { o.WriteLine("root is " + (root == null ? "null" : root.GetType().FullName)); return; }
    o.WriteLine("CarData.carId = " + Str(car.carId));
    o.WriteLine("CarData.headId = " + Str(car.headId));
    Item(o, "CarData.dummyItem", car.dummyItem);
    Items(o, "CarData.CarItems_body", car.CarItems_body);
    Items(o, "CarData.CarItems_engine", car.CarItems_engine);
    Items(o, "CarData.CarItems_accessory", car.CarItems_accessory);
    Items(o, "CarData.CarItems_wheel", car.CarItems_wheel);
  }

  static ScrewData[] Screws(params bool[] states) {
    var s = new ScrewData[states.Length];
    for (int i = 0; i < states.Length; ++i) s[i] = new ScrewData(states[i]);
    return s;
  }

  static CarItemData Part(string id, float lx, float ly, float lz, float gx, float gy, float gz,
                          ScrewData[] screws) {
    return new CarItemData(id, new Vector3(lx, ly, lz), new Vector3(gx, gy, gz), screws);
  }

  static CarData Case(string name) {
    switch (name) {
      case "empty":
        return new CarData("car_empty", "head_1");
      case "parts": {
        var car = new CarData("car_2", "head_3");
        car.dummyItem.screws = Screws(true, false);
        car.dummyItem.globalPosition = new Vector3(-4.25f, 1.125f, 0f);
        car.CarItems_body = new CarItemData[] {
          Part("body_1", 0.5f, 1.5f, 0f, 10.1f, -3.3f, 0.1f, Screws(true, true)),
          Part("body_2", -2f, 0f, 0f, 1e-45f, 3.4028235e38f, -1.17549435e-38f, Screws()),
          Part("body_3", 123.456f, -0.001f, 7f, float.PositiveInfinity, float.NegativeInfinity, 16777216f, Screws(false)),
        };
        car.CarItems_engine = new CarItemData[] {
          Part("engine_1", 1f, 0.5f, 0f, 0.3f, 0.7f, 0.9f, Screws(true)),
          Part("engine_2", 2f, 0.5f, 0f, 0f, 0f, 0f, Screws(false, false, true)),
        };
        car.CarItems_accessory = new CarItemData[] {
          Part("accessory_1", 0f, 3f, 0f, 0f, 3f, 0f, Screws(true)),
        };
        car.CarItems_wheel = new CarItemData[] {
          Part("wheel_1", -1.5f, -1f, 0f, 8.5f, -4f, 0f, Screws(true)),
          Part("wheel_1", 1.5f, -1f, 0f, 11.5f, -4f, 0f, Screws(true)),
          Part("wheel_2", 3.5f, -1f, 0f, 13.5f, -4f, 0f, Screws(false)),
          Part("wheel_2", 5.5f, -1f, 0f, 15.5f, -4f, 0f, Screws()),
        };
        return car;
      }
      case "longids": {
        var car = new CarData(new string('c', 200), new string('h', 128) + "_\u00e4\u00f6\u00fc\u00df\u20ac");
        car.dummyItem.id = new string('d', 127);
        car.CarItems_body = new CarItemData[] {
          Part(new string('b', 300) + "\u00e9", 1f, 2f, 3f, 4f, 5f, 6f, Screws(true)),
          Part(new string('x', 16400), 0f, 0f, 0f, 0f, 0f, 0f, Screws()),
        };
        return car;
      }
      case "nones": {
        var car = new CarData(null, null);
        car.dummyItem = null;
        car.CarItems_body = null;
        car.CarItems_engine = new CarItemData[] {
          null, Part(null, 1f, 1f, 1f, 2f, 2f, 2f, null), null, null,
          Part("engine_1", 0f, 0f, 0f, 0f, 0f, 0f, new ScrewData[] { null, new ScrewData(true), null }),
        };
        car.CarItems_accessory = new CarItemData[90];
        car.CarItems_accessory[89] = Part("accessory_9", 9f, 9f, 9f, 9f, 9f, 9f, Screws(true));
        car.CarItems_wheel = null;
        return car;
      }
    }
    throw new ArgumentException("unknown case " + name);
  }

  public static int Main(string[] args) {
    try {
      if (args.Length == 2 && args[0] == "print") {
        using (var f = File.OpenRead(args[1])) Print(Console.Out, Formatter().Deserialize(f));
        return 0;
      }
      if (args.Length == 2 && args[0] == "expect") { Print(Console.Out, Case(args[1])); return 0; }
      if (args.Length == 3 && args[0] == "write") {
        using (var f = File.Create(args[2])) Formatter().Serialize(f, Case(args[1]));
        return 0;
      }
      Console.Error.WriteLine("usage: peer.exe print FILE | expect CASE | write CASE FILE");
    } catch (Exception e) {
      Console.Error.WriteLine("peer: " + e.GetType().Name + ": " + e.Message);
    }
    return 1;
  }
}
